#pragma once

#include <QIcon>

// The icon of the class command: the grade number (9 or 11), drawn large.
QIcon gradeIcon(int grade);
