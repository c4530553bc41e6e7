#pragma once
// A main window as start-up builds it, for the main-window tests: its own
// program folder (Config.ini, Project/), the program-wide registries, a
// fresh application state and send mode, and the chosen catalogue
// installed before the window is built. g_pWidget points at the window.

#include "programfolder.h"

#include <QString>
#include <QStringList>
#include <QTranslator>

#include <memory>

class QAbstractButton;
class Widget;

class MainWindowFixture
{
public:
    // catalogue: ":/english", ":/chinese" or empty for none.
    explicit MainWindowFixture(const QString &catalogue = QStringLiteral(":/english"));
    ~MainWindowFixture();

    Widget &widget() const { return *m_widget; }
    ProgramFolder &folder() { return m_folder; }
    // A new window in place of the old one, as the next start builds it.
    void rebuild();

    QAbstractButton *button(const QString &name) const;
    // Object names of the ribbon's checked tool buttons, sorted.
    QStringList checkedRibbonButtons() const;
    // Logs a user in the way the login does.
    void login(const QString &type, const QString &rightsText = QString(),
               const QString &inputsText = QString(), const QString &outputsText = QString());

private:
    ProgramFolder m_folder;
    QTranslator m_translator;
    bool m_installed = false;
    std::unique_ptr<Widget> m_widget;
};
