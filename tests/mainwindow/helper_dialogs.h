#pragma once
// Every top-level dialog the program builds: the dialogs the main window
// owns for the whole run, and the dialogs views build for one use (each as
// its view builds it, here with the main window as parent, so they go with
// it). Shared by the tests that look at all dialogs at once.

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QWidgetList>

#include <functional>

class QDialog;
class QWidget;
class Widget;

namespace ProgramDialogs {

using Factory = std::function<QDialog *(QWidget *parent)>;

// Class name and factory of each dialog a view builds for one use.
QList<QPair<const char *, Factory>> perUse();

// The top-level dialogs of w that were not among before (windows an earlier
// main window left are not its own); with perUse also one of each per-use
// dialog, built with w as parent.
QList<QDialog *> of(Widget &w, bool perUse, const QWidgetList &before);

// The program's dialog classes that are no other dialog's base, read from
// the headers of the sources (CORVEXA_SOURCE_DIR).
QSet<QString> classesInSources();

} // namespace ProgramDialogs
