#pragma once

#include "core/session/Session.h"

// Walking through graduates and sides (an export, a check of the class)
// selects each in turn; the window's selection and its shown side must
// survive it.
class SessionViewGuard
{
public:
    explicit SessionViewGuard(Session &session)
        : m_session(session)
        , m_selected(session.graduates.Selected)
        , m_backSide(session.options.BackSide)
    {
    }

    ~SessionViewGuard()
    {
        m_session.graduates.Selected = m_selected;
        m_session.options.BackSide = m_backSide;
    }

    SessionViewGuard(const SessionViewGuard &) = delete;
    SessionViewGuard &operator=(const SessionViewGuard &) = delete;

private:
    Session &m_session;
    int m_selected;
    bool m_backSide;
};
