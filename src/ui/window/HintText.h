#pragma once

#include <QString>

class QWidget;
class QAction;

// Hints carry a small markup (<b>, <i>, <u>, <br>, <p>, links). Qt shows them
// as rich-text tool tips; this keeps them left-aligned and at most
// MaxHintWidth pixels wide, breaking longer lines.
constexpr int MaxHintWidth = 500;

QString hintHtml(const QString &markup);
void setHint(QWidget *widget, const QString &markup);
void setHint(QAction *action, const QString &markup);
