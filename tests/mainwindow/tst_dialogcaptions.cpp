// The caption of every frameless dialog reads well where it is drawn, in
// both languages: measured on the rendered dialog, the letters against
// every pixel of the title bar behind them (at least 4.5:1), the whole
// caption inside its label and clear of the close button. The captions on
// the blue title-bar image share one look: white, 9 points, not bold. A few
// dialogs draw a light title bar of their own, where the caption keeps the
// dialogs' blue. Which frameless dialogs there are comes from the program:
// each one the main window owns or a view builds must have its row here.

#include "helper_dialogs.h"
#include "helper_mainwindow.h"

#include "mainwindow/widget.h"

#include "textcontrast.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QSet>
#include <QtTest>

#include <memory>

namespace {

enum class TitleBar {
    Image,   // the blue title-bar image of the dialogs' look
    Light,   // a light gradient the dialog draws itself
};

struct CaptionRow {
    const char *dialog;    // class name
    const char *caption;   // object name of the caption label; empty: the one unnamed label of the title bar
    TitleBar bar;
};

// Every dialog that draws a caption on a title bar, frameless or not.
const CaptionRow kCaptions[] = {
    {"CAboutDialog", "lblTitle", TitleBar::Image},
    {"CDlgAddCamera", "label", TitleBar::Image},
    {"CDlgAddResolutionSetting", "lblTitle", TitleBar::Image},
    {"CDlgAdvancedResolutionSetting", "label", TitleBar::Image},
    {"CDlgCenterControlSetting", "lblTitle", TitleBar::Image},
    {"CDlgChannel", "lblTitle", TitleBar::Image},
    {"CDlgCloseOutput", "m_pLabelTitle", TitleBar::Image},
    {"CDlgColorBoard", "lblTitle_2", TitleBar::Image},
    {"CDlgCommandMonitor", "lblTitle", TitleBar::Image},
    {"CDlgCommunicate", "labTitle", TitleBar::Image},
    {"CDlgEDIDCopy", "lblTitle", TitleBar::Image},
    {"CDlgExport", "lblBackupData", TitleBar::Image},
    {"CDlgFirmwareUpgrade", "lblTitle", TitleBar::Image},
    {"CDlgFunctionExtend", "lblTitle", TitleBar::Image},
    {"CDlgGlobalGroupSetting", "m_pLabelTitle", TitleBar::Image},
    {"CDlgGroupReName", "m_pLabelTitle", TitleBar::Image},
    {"CDlgHDBasetSetting", "lblTitle", TitleBar::Image},
    {"CDlgHDCardSetting", "lblTitle", TitleBar::Image},
    {"CDlgHDMISetting", "lblTitle", TitleBar::Image},
    {"CDlgIPSetting", "lblTitle", TitleBar::Image},
    {"CDlgInPropery", "m_pLabelTitle", TitleBar::Image},
    {"CDlgInputOrMessage", "labelTitle", TitleBar::Image},
    {"CDlgInputPWD", "lblTitle", TitleBar::Light},
    {"CDlgInputReName", "m_pLabelTitle", TitleBar::Image},
    {"CDlgInputSignalCharInfo", "lblTitle_2", TitleBar::Image},
    {"CDlgInputSignalSet", "lblTitle", TitleBar::Image},
    {"CDlgIpCardSetting", "lblTitle", TitleBar::Image},
    {"CDlgJointPlanReName", "m_pLabelTitle", TitleBar::Image},
    {"CDlgLableScollSetting", "lblTitle", TitleBar::Image},
    {"CDlgMatrixPlanReName", "m_pLabelTitle", TitleBar::Image},
    {"CDlgMatrixPlanSet", "m_pLabelTitle", TitleBar::Image},
    {"CDlgMultiOutputProperty", "m_pLabelTitle", TitleBar::Image},
    {"CDlgOpenPjtProgress", "lblTitle_2", TitleBar::Image},
    {"CDlgOutputProperty", "m_pLabelTitle", TitleBar::Image},
    {"CDlgOutputReName", "m_pLabelTitle", TitleBar::Image},
    {"CDlgOutputSignalAdjust", "lblTitle", TitleBar::Image},
    {"CDlgPoll", "lblTitle", TitleBar::Image},
    {"CDlgPreviewVideoPollSetting", "lblTitle", TitleBar::Image},
    {"CDlgProgrammable", "lblTitle", TitleBar::Image},
    {"CDlgProgrammableAdvancedSetting", "label", TitleBar::Image},
    {"CDlgProgress", "m_pLabTitle", TitleBar::Image},
    {"CDlgSMOutputChannel", "lblTitle", TitleBar::Image},
    {"CDlgSaveGroup", "m_pLabelTitle", TitleBar::Image},
    {"CDlgSaveJointPlan", "m_pLabelTitle", TitleBar::Image},
    {"CDlgSaveMergeGroup", "m_pLabelTitle", TitleBar::Image},
    {"CDlgSavePjtProgress", "lblTitle_2", TitleBar::Image},
    {"CDlgSavePlan", "m_pLabelTitle", TitleBar::Image},
    {"CDlgScreenGroupSetting", "label", TitleBar::Image},
    {"CDlgSetColor", "m_pLabelTitle", TitleBar::Light},
    {"CDlgSetText", "", TitleBar::Light},
    {"CDlgSignalAdjust", "lblTitle", TitleBar::Image},
    {"CDlgSignalTailor", "lblTitle", TitleBar::Image},
    {"CDlgSplice", "lblScreenCombSetting", TitleBar::Image},
    {"CDlgSpliceCaptionSetting", "label", TitleBar::Image},
    {"CDlgSpliceSetResolution", "lblTitle", TitleBar::Image},
    {"CDlgTest", "label", TitleBar::Image},
    {"CDlgUserLimitSet", "lblUserManagement", TitleBar::Image},
    {"CDlgUserManagement", "lblUserManagement", TitleBar::Image},
    {"CDlg_ImportCenterCtrlPjtProcess", "lblTitle", TitleBar::Image},
    {"CDlg_OpenWindowItemProperty", "lblTitle_3", TitleBar::Image},
};

// Frameless windows without a dialog caption: the main window has a title
// bar of its own, the login shows the program's name on its picture, and
// the full-screen tip is a note without a title.
const QSet<QString> kWithoutCaption = {QStringLiteral("Widget"), QStringLiteral("CDlgLogin"),
                                       QStringLiteral("CDlgFullScreenTip")};

const double kLeastContrast = 4.5;
const QColor kCaptionColour(255, 255, 255);
const qreal kCaptionPointSize = 9;

// The dialogs of one main window, built in one language and kept for the
// rows of that language.
struct BuiltDialogs {
    QString catalogue;
    std::unique_ptr<MainWindowFixture> fixture;
    QList<QDialog *> dialogs;
};

BuiltDialogs &builtDialogs()
{
    static BuiltDialogs built;
    return built;
}

BuiltDialogs &dialogsIn(const QString &catalogue)
{
    BuiltDialogs &built = builtDialogs();
    if (built.catalogue != catalogue || !built.fixture) {
        built.dialogs.clear();
        built.fixture.reset();
        const QWidgetList before = QApplication::topLevelWidgets();
        built.fixture = std::make_unique<MainWindowFixture>(catalogue);
        built.fixture->login(QStringLiteral("Administrators"));
        built.dialogs = ProgramDialogs::of(built.fixture->widget(), true, before);
        built.catalogue = catalogue;
    }
    return built;
}

void forgetDialogs()
{
    builtDialogs().dialogs.clear();
    builtDialogs().fixture.reset();
}

QDialog *dialogNamed(const QList<QDialog *> &dialogs, const QString &className)
{
    for (QDialog *dialog : dialogs) {
        if (QLatin1String(dialog->metaObject()->className()) == className)
            return dialog;
    }
    return nullptr;
}

QLabel *captionOf(QDialog *dialog, const QString &name)
{
    if (!name.isEmpty())
        return dialog->findChild<QLabel *>(name);
    // The one label on the title bar, which has no name of its own.
    for (QLabel *label : dialog->findChildren<QLabel *>()) {
        if (label->objectName().isEmpty() && label->parentWidget()
            && label->parentWidget()->objectName() == QLatin1String("titleframe"))
            return label;
    }
    return nullptr;
}

// The window area of the title bar's close button, if it has one.
QRect closeButtonOf(QLabel *caption)
{
    QWidget *bar = caption->parentWidget();
    for (QAbstractButton *button : bar->findChildren<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (button->isVisible() && button->text().isEmpty())
            return QRect(button->mapTo(caption->window(), QPoint(0, 0)), button->size());
    }
    return QRect();
}

QString described(const QColor &c)
{
    return QStringLiteral("rgb(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

} // namespace

Q_DECLARE_METATYPE(TitleBar)

class TestDialogCaptions : public QObject
{
    Q_OBJECT

private slots:
    void everyFramelessDialogHasARow();
    void captionReadable_data();
    void captionReadable();
    void cleanupTestCase();
};

void TestDialogCaptions::everyFramelessDialogHasARow()
{
    const BuiltDialogs &built = dialogsIn(QStringLiteral(":/english"));
    QSet<QString> frameless, all;
    for (const QDialog *dialog : built.dialogs) {
        const QString name = QString::fromLatin1(dialog->metaObject()->className());
        all.insert(name);
        if (dialog->windowFlags() & Qt::FramelessWindowHint)
            frameless.insert(name);
    }
    QVERIFY2(frameless.size() > 40, "the program's frameless dialogs were not found");
    QSet<QString> rows;
    for (const CaptionRow &row : kCaptions)
        rows.insert(QString::fromLatin1(row.dialog));

    QStringList missing = (frameless - rows - kWithoutCaption).values();
    missing.sort();
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("frameless dialogs without a caption row: ")
                                           + missing.join(QStringLiteral(", "))));
    QStringList stale = (rows - all).values();
    stale.sort();
    QVERIFY2(stale.isEmpty(), qPrintable(QStringLiteral("rows of dialogs the program does not build: ")
                                         + stale.join(QStringLiteral(", "))));
}

void TestDialogCaptions::captionReadable_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<TitleBar>("bar");
    // One language after the other, so each main window is built once.
    const QList<QPair<QString, QString>> languages = {{QStringLiteral(":/english"), QStringLiteral("English")},
                                                      {QStringLiteral(":/chinese"), QStringLiteral("Chinese")}};
    for (const auto &language : languages) {
        for (const CaptionRow &row : kCaptions)
            QTest::addRow("%s, %s", row.dialog, qPrintable(language.second))
                << language.first << QString::fromLatin1(row.dialog) << QString::fromLatin1(row.caption) << row.bar;
    }
}

void TestDialogCaptions::captionReadable()
{
    QFETCH(QString, catalogue);
    QFETCH(QString, dialog);
    QFETCH(QString, caption);
    QFETCH(TitleBar, bar);

    QDialog *shown = dialogNamed(dialogsIn(catalogue).dialogs, dialog);
    QVERIFY2(shown, "the program builds no such dialog");
    QLabel *label = captionOf(shown, caption);
    QVERIFY2(label, "no caption label");
    // The window property dialog is captioned with its input's name; the
    // fixture's window has no input.
    if (label->text().isEmpty())
        label->setText(QStringLiteral("Input1"));
    // As the operator opens it, without an event loop of its own.
    shown->setModal(false);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown));

    const TextContrast::TextOnBackground seen = TextContrast::ofText(label);
    const QString text = label->text();
    const int advance = label->fontMetrics().horizontalAdvance(text.trimmed());
    const QRect letters = seen.letters.translated(label->mapTo(shown, QPoint(0, 0)));
    const QRect close = closeButtonOf(label);
    const QFont font = label->font();
    const QColor colour = label->palette().color(label->foregroundRole());
    shown->hide();

    QVERIFY2(seen.ratio >= kLeastContrast,
             qPrintable(QStringLiteral("\"%1\": %2:1, text %3 on %4")
                            .arg(text).arg(seen.ratio, 0, 'f', 2).arg(described(seen.text), described(seen.background))));
    QVERIFY2(advance <= label->contentsRect().width(),
             qPrintable(QStringLiteral("\"%1\" needs %2 px, its label has %3").arg(text).arg(advance)
                            .arg(label->contentsRect().width())));
    QVERIFY2(!letters.intersects(close), qPrintable(QStringLiteral("\"%1\" runs under the close button").arg(text)));
    if (bar == TitleBar::Image) {
        QVERIFY2(!font.bold() && qFuzzyCompare(font.pointSizeF(), kCaptionPointSize),
                 qPrintable(QStringLiteral("%1 pt, %2").arg(font.pointSizeF()).arg(font.bold() ? "bold" : "not bold")));
        // Thin strokes are blended into the bar, so the colour is the one the
        // label's style gives its text.
        QCOMPARE(described(colour), described(kCaptionColour));
    }
}

void TestDialogCaptions::cleanupTestCase()
{
    forgetDialogs();
}

QTEST_MAIN(TestDialogCaptions)
#include "tst_dialogcaptions.moc"
