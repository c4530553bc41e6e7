/*
 * Builds a main window the way start-up does, for tests. Resources and the global managers are set
 * up once per process. Each fixture then gets a fresh program folder as g_strAppDir, a new
 * CAppStatus, send mode 1, an optional catalogue and its own Widget. g_pWidget always points at
 * the current window and is cleared before any window is destroyed. The helpers find buttons by
 * object name, list the checked ribbon buttons and log a user in.
 */
#include "helper_mainwindow.h"

#include "app/cappstatus.h"
#include "app/globals.h"
#include "app/startup.h"
#include "mainwindow/ctoolbarbutton.h"
#include "mainwindow/widget.h"
#include "matrix/cmainview.h"

#include <QCoreApplication>

#include <algorithm>

// Q_INIT_RESOURCE declares its function in the enclosing namespace: keep
// this at global scope.
static void initResourcesOnce()
{
    // The static flag makes resource registration and createGlobalManagers run once per process,
    // however many fixtures a test builds.
    static bool done = false;
    if (done)
        return;
    done = true;
    Q_INIT_RESOURCE(corvexa);
    createGlobalManagers();
}

MainWindowFixture::MainWindowFixture(const QString &catalogue)
{
    initResourcesOnce();
    g_strAppDir = m_folder.path();
    // The previous state is deleted first, so each fixture starts from a fresh CAppStatus rather
    // than one an earlier fixture left.
    delete g_pAppStatus;
    g_pAppStatus = new CAppStatus;
    g_nSendMode = 1;
    // An empty catalogue, or one that fails to load, leaves m_installed false, so the destructor
    // removes only a translator that was really installed.
    if (!catalogue.isEmpty() && m_translator.load(catalogue))
        m_installed = QCoreApplication::installTranslator(&m_translator);
    rebuild();
}

MainWindowFixture::~MainWindowFixture()
{
    g_pWidget = nullptr;
    m_widget.reset();
    if (m_installed)
        QCoreApplication::removeTranslator(&m_translator);
    g_strAppDir.clear();
}

void MainWindowFixture::rebuild()
{
    // The global is cleared before the old window is destroyed, so nothing reaches a deleted
    // window through it, and the old window is gone before the new one is built.
    g_pWidget = nullptr;
    m_widget.reset();
    m_widget = std::make_unique<Widget>();
    g_pWidget = m_widget.get();
}

QAbstractButton *MainWindowFixture::button(const QString &name) const
{
    return m_widget->findChild<QAbstractButton *>(name);
}

QStringList MainWindowFixture::checkedRibbonButtons() const
{
    QStringList names;
    const QList<CToolBarButton *> all = m_widget->findChildren<CToolBarButton *>();
    for (const CToolBarButton *b : all) {
        if (b->isChecked())
            names.append(b->objectName());
    }
    // Sorting makes the result independent of the order findChildren returns, so tests can compare
    // it with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

void MainWindowFixture::login(const QString &type, const QString &rightsText,
                              const QString &inputsText, const QString &outputsText)
{
    const QString comma = QStringLiteral(",");
    // The scene is initialised before the user is set. Each text is split on commas, so an empty
    // text gives a list holding one empty string.
    m_widget->getMainView()->initScene();
    m_widget->setCurrentUser(7, QStringLiteral("operator"), type, rightsText.split(comma),
                             inputsText.split(comma), outputsText.split(comma));
}
