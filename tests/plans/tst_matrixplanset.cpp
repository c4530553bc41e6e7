// The plan preview mode dialog opened from the ribbon: the box changes the
// mode at once, the label and the plan tree's colours follow when a button
// closes it, the opener stores the mode whichever way it closed, and users
// below level 2 or of the type "User" cannot change it.

#include "app/cappstatus.h"
#include "app/configkeys.h"
#include "app/globals.h"
#include "helper_mainwindow.h"
#include "helper_plans.h"
#include "mainwindow/widget.h"
#include "modalanswerer.h"
#include "plans/ctreewidgetplan.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QTreeWidgetItem>
#include <QtTest>

#include <memory>

namespace {

// The right to the ribbon's pre-switch setting.
const QString kPreSwitchRight = QStringLiteral("11");

} // namespace

// Each test starts from a fresh main window logged in as "Administrators" with the matrix plans
// "A" and "B". Tests that need a restricted user log in again with their own type. The label, the
// plan colours and the stored mode are read through the helpers below.
class TestMatrixPlanSet : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void closing_data();
    void closing();
    void restrictedUsers_data();
    void restrictedUsers();
    void languageChangeRestoresTitle();

private:
    // Reads the widget's plan preview state label by its object name, so a test can compare its
    // text before, during and after the dialog.
    QString previewLabel() const;
    // Collects the column 0 foreground colour of each top-level plan item in tree order. With the
    // two plans from init, the list has two entries.
    QList<QColor> planColours() const;
    // Clicks the ribbon's button and runs action on the dialog while it is up.
    void runDialog(const std::function<void(QWidget *)> &action);

    // Recreated in init and reset in cleanup, so no window, login or plan carries over from one
    // data row to the next.
    std::unique_ptr<MainWindowFixture> m_fixture;
};

void TestMatrixPlanSet::init()
{
    m_fixture = std::make_unique<MainWindowFixture>();
    // An administrator may change the mode, so the box is enabled for the closing rows.
    m_fixture->login(QStringLiteral("Administrators"));
    addMatrixPlan(QStringLiteral("A"));
    addMatrixPlan(QStringLiteral("B"));
}

void TestMatrixPlanSet::cleanup()
{
    clearMatrixPlans();
    m_fixture.reset();
}

QString TestMatrixPlanSet::previewLabel() const
{
    return m_fixture->widget().findChild<QLabel *>(QStringLiteral("lblPlanPreviewState"))->text();
}

QList<QColor> TestMatrixPlanSet::planColours() const
{
    QList<QColor> colours;
    const CTreeWidgetPlan *tree = m_fixture->widget().getMatrixPlanTree();
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        colours << tree->topLevelItem(i)->foreground(0).color();
    return colours;
}

void TestMatrixPlanSet::runDialog(const std::function<void(QWidget *)> &action)
{
    // The answerer must be armed before the click, because the click opens a modal dialog and only
    // returns once the dialog is closed. The action then has to close the dialog itself. The
    // QVERIFY fails if the dialog never appeared.
    ModalAnswerer answerer;
    answerer.answerWith(action);
    m_fixture->button(QStringLiteral("planSettingButton"))->click();
    QVERIFY(answerer.answered());
}

void TestMatrixPlanSet::closing_data()
{
    QTest::addColumn<bool>("modeBefore");
    QTest::addColumn<bool>("tick");        // click the box once
    QTest::addColumn<QString>("closeBy");  // object name, or empty for Escape
    QTest::addColumn<bool>("refreshed");   // label and colours follow
    // Each of the four cases runs once from each starting mode, giving eight rows. Only Escape
    // leaves the label and the colours untouched. Even then the mode flips, and it is stored.
    for (bool before : {false, true}) {
        const QString from = before ? QStringLiteral("on, ") : QStringLiteral("off, ");
        QTest::newRow(qPrintable(from + "toggle, Close")) << before << true << "m_pBtnOK" << true;
        QTest::newRow(qPrintable(from + "toggle, title close")) << before << true << "m_pBtnClose" << true;
        QTest::newRow(qPrintable(from + "toggle, Escape")) << before << true << "" << false;
        QTest::newRow(qPrintable(from + "unchanged, Close")) << before << false << "m_pBtnOK" << true;
    }
}

void TestMatrixPlanSet::closing()
{
    QFETCH(bool, modeBefore);
    QFETCH(bool, tick);
    QFETCH(QString, closeBy);
    QFETCH(bool, refreshed);

    // The global mode is set and the colours and label are redrawn from it, so the before snapshot
    // matches modeBefore and not what the previous row left behind.
    g_pAppStatus->planPreviewMode = modeBefore;
    m_fixture->widget().getMatrixPlanTree()->refreshPlanColours();
    m_fixture->widget().updatePlanPreviewLabel();
    const QString labelBefore = previewLabel();
    const QList<QColor> coloursBefore = planColours();
    // For example, starting from on and ticking once gives off. An unticked row keeps the starting
    // mode.
    const bool modeAfter = tick ? !modeBefore : modeBefore;

    // Filled inside the lambda, because the state while the dialog is open can only be read before
    // the action closes it.
    bool shownTicked = false;
    bool modeWhileOpen = modeBefore;
    QString labelWhileOpen;
    runDialog([&](QWidget *dialog) {
        auto *box = dialog->findChild<QCheckBox *>();
        shownTicked = box->isChecked();
        if (tick)
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
        modeWhileOpen = g_pAppStatus->planPreviewMode;
        labelWhileOpen = previewLabel();
        if (closeBy.isEmpty())
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            QTest::mouseClick(dialog->findChild<QAbstractButton *>(closeBy), Qt::LeftButton);
    });
    // The box opens showing the mode as it was.
    QCOMPARE(shownTicked, modeBefore);
    // The box acts at once; the label waits for a button.
    QCOMPARE(modeWhileOpen, modeAfter);
    QCOMPARE(labelWhileOpen, labelBefore);
    QCOMPARE(g_pAppStatus->planPreviewMode, modeAfter);
    // The project folder's config holds the new mode, including after Escape.
    QCOMPARE(m_fixture->folder().readConfig(ConfigKey::MatrixPlanMode).toBool(), modeAfter);

    // On gives the text "  preview plan open" with blue plan items. Off gives "  preview plan
    // close" with black items. Both texts start with two blanks.
    const QString labelAfter = modeAfter ? QStringLiteral("  preview plan open") : QStringLiteral("  preview plan close");
    const QColor colourAfter = modeAfter ? QColor(Qt::blue) : QColor(Qt::black);
    QCOMPARE(previewLabel(), refreshed ? labelAfter : labelBefore);
    // When refreshed, both plans "A" and "B" take the same colour.
    QCOMPARE(planColours(), refreshed ? QList<QColor>({colourAfter, colourAfter}) : coloursBefore);
}

void TestMatrixPlanSet::restrictedUsers_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("mayChange");
    // "User" and "Guest" are refused, while "Advanced User" and "Administrators" may change the
    // mode.
    QTest::newRow("User") << "User" << false;
    QTest::newRow("level 0") << "Guest" << false;
    QTest::newRow("Advanced User") << "Advanced User" << true;
    QTest::newRow("Administrators") << "Administrators" << true;
}

void TestMatrixPlanSet::restrictedUsers()
{
    QFETCH(QString, type);
    QFETCH(bool, mayChange);
    // Every row gets the pre-switch right, so only the user type decides whether the box is
    // enabled.
    m_fixture->login(type, kPreSwitchRight);
    // Starting from off means the one click turns the mode on only where a change is allowed, so
    // the final mode equals mayChange.
    g_pAppStatus->planPreviewMode = false;
    bool enabled = false;
    QString title;
    QRect titleRect;
    runDialog([&](QWidget *dialog) {
        auto *box = dialog->findChild<QCheckBox *>();
        enabled = box->isEnabled();
        title = dialog->findChild<QLabel *>(QStringLiteral("m_pLabelTitle"))->text();
        titleRect = dialog->findChild<QLabel *>(QStringLiteral("m_pLabelTitle"))->geometry();
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
        // Saves a screenshot per user type, but only when the grab directory variable is set.
        if (qEnvironmentVariableIsSet("CORVEXA_GRAB_DIR"))
            dialog->grab().save(qEnvironmentVariable("CORVEXA_GRAB_DIR") + QStringLiteral("/planset_%1.png").arg(type));
        QTest::mouseClick(dialog->findChild<QAbstractButton *>(QStringLiteral("m_pBtnOK")), Qt::LeftButton);
    });
    QCOMPARE(enabled, mayChange);
    QCOMPARE(title, mayChange ? QStringLiteral("Matrix plan preview mode")
                              : QStringLiteral("Matrix plan preview mode(the normal user cannot set)"));
    QCOMPARE(g_pAppStatus->planPreviewMode, mayChange);
    if (mayChange)   // the restricted title widens its label
        QCOMPARE(titleRect, QRect(QPoint(15, 0), QPoint(264, 30)));
}

void TestMatrixPlanSet::languageChangeRestoresTitle()
{
    // A "User" opens the dialog with the restricted title. After a language change the title reads
    // as the plain one.
    m_fixture->login(QStringLiteral("User"), kPreSwitchRight);
    QString title;
    runDialog([&](QWidget *dialog) {
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(dialog, &change);
        title = dialog->findChild<QLabel *>(QStringLiteral("m_pLabelTitle"))->text();
        // Rejecting ends the dialog's modal loop, so the ribbon button's click returns without a
        // button being pressed.
        static_cast<QDialog *>(dialog)->reject();
    });
    QCOMPARE(title, QStringLiteral("Matrix plan preview mode"));
}

QTEST_MAIN(TestMatrixPlanSet)
#include "tst_matrixplanset.moc"
