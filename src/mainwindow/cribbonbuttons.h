#pragma once
// The ribbon's buttons as one table: each button's image set, its caption
// after a change of language, and the two groups that keep one button
// checked (the send modes and the walls). Works on the buttons of the
// main window's form by their object names.

#include <QObject>
#include <QString>

class QTabWidget;

class CRibbonButtons : public QObject
{
    Q_OBJECT
public:
    explicit CRibbonButtons(QTabWidget *ribbon, QObject *parent = nullptr);

    // Loads every button's image set, then checks the first wall and the
    // video send mode, the state every start begins with.
    void loadIcons();
    // Checks the named button and unchecks the others of its group. Returns
    // the send mode (1 to 7) of a send-mode button, 0 for a wall button or a
    // name of neither group, which changes nothing.
    int checkExclusive(const QString &objectName);
    // Sets the tab captions and the button captions in the current language;
    // the wall buttons keep the operator's names.
    void retranslate();

private:
    QTabWidget *m_pRibbon;
};
