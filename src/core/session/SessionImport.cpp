#include "core/graduates/SheetImport.h"
#include "core/session/Session.h"

// Beside the session rather than the import: the import itself needs Qt Core
// alone (the sheet check runs it without the rest of the core), the session
// brings the drawing state and the layout.
ImportOutcome ImportAssessmentSheet(Session &session, const QString &path, ImportObserver &observer)
{
    SheetImport import(session.graduates, session.options, session.shared, observer);
    return import.importFile(path);
}
