#include "app/cdlginputormessage.h"
#include "app/cinstanceguard.h"
#include "app/globals.h"
#include "app/programexit.h"
#include "app/sharedmemoryfolders.h"
#include "app/startup.h"
#include "fontawesome/fontawesomehelp.h"
#include "mainwindow/widget.h"
#include "users/cdlglogin.h"

#include <QApplication>
#include <QDebug>
#include <QTranslator>

#include <memory>

namespace {

// No catalogue is installed yet, so the box shows the source texts. The
// text goes to the debug output too, where a start from a script is seen.
void tellAlreadyRunning()
{
    const QString text = QCoreApplication::translate("main", "Corvexa software is running, please try again！");
    qInfo().noquote() << text;
    CDlgInputOrMessage box(CDlgInputOrMessage::Information, QCoreApplication::translate("main", "Information"), text,
                           QString(), nullptr);
    box.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);

    Q_INIT_RESOURCE(corvexa);
    Q_INIT_RESOURCE(corvexa_icons);
    Q_INIT_RESOURCE(fontawesome);

    initFontAwesome();

    // Held until main returns; a refused start holds the sequence block while it tells the operator.
    CInstanceGuard guard;
    if (!guard.runSequenceGuard() || !guard.takeInstanceLock()) {
        tellAlreadyRunning();
        return 0;
    }
    const int instanceSeq = guard.instanceSeq();
    // One folder for the preview's frame segments for this whole start,
    // handed to every decoder the preview starts.
    QString noFramesFolder;
    if (SharedMemoryFolders::chooseFramesFolder(&noFramesFolder).isEmpty())
        qWarning().noquote() << noFramesFolder;
    // An exit or a change of user lets the guard go before the process ends.
    ProgramExit::setInstanceGuard(&guard);

    QTranslator translator;
    const int lang = installLanguage(translator);

    createGlobalManagers();
    initProjectPath(instanceSeq);
    createInstallationFolders(g_strAppDir);

    auto widget = std::make_unique<Widget>();
    g_pWidget = widget.get();
    widget->setInstanceSeq(instanceSeq);
    widget->initJointPlanTree();
    // Any value but 0 loaded the English catalogue, so the combo box shows English for it.
    widget->setLanguageIndex(lang == 0 ? 0 : 1);

    auto login = std::make_unique<CDlgLogin>();
    login->show();

    const int result = app.exec();

    login.reset();
    g_pWidget = nullptr;
    widget.reset();
    ProgramExit::setInstanceGuard(nullptr);
    return result;
}
