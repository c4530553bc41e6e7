// The group naming dialogs (new group, merge, rename): the proposed name,
// the refusals and what the opener reads; and the global-group dialog's
// keeping of the setting.

#include "app/cappstatus.h"
#include "app/configkeys.h"
#include "app/globals.h"
#include "app/startup.h"
#include "matrix/cdlgglobalgroupsetting.h"
#include "matrix/cdlggrouprename.h"
#include "matrix/cdlgsavegroup.h"
#include "matrix/cdlgsavemergegroup.h"
#include "matrix/csaveoutputgroup.h"
#include "modalanswerer.h"
#include "programfolder.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidgetItem>
#include <QtTest>

#include <memory>

class TestGroupDialogs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void proposedName_data();
    void proposedName();
    void saveRefusals_data();
    void saveRefusals();
    void renameRefusals_data();
    void renameRefusals();
    void globalSettingKeepsChanges();
    void globalSettingBelowLevelTwo();

private:
    void setGroups(const QStringList &names);
    // Clicks OK with text in the field; the message shown (empty: none).
    QString confirm(QDialog &dialog, QPushButton *ok, const QString &text);

    // Items made by setGroups; the test owns them and deletes them in cleanup.
    QList<QTreeWidgetItem *> m_items;
    // A temporary program folder; the app directory points at it, so config reads and writes go
    // there.
    std::unique_ptr<ProgramFolder> m_folder;
};

void TestGroupDialogs::initTestCase()
{
    createGlobalManagers();
    m_folder = std::make_unique<ProgramFolder>();
    g_strAppDir = m_folder->path();
}

void TestGroupDialogs::cleanup()
{
    // The global list is emptied before the items are deleted, so it never holds freed items.
    g_pSaveOutputGroup->m_listGroupItem.clear();
    qDeleteAll(m_items);
    m_items.clear();
}

void TestGroupDialogs::setGroups(const QStringList &names)
{
    for (const QString &name : names) {
        // Each name becomes an item in the global group list that the dialogs check names against,
        // and it is also kept in m_items for deletion.
        auto *item = new QTreeWidgetItem(QStringList(name));
        m_items << item;
        g_pSaveOutputGroup->m_listGroupItem << item;
    }
}

QString TestGroupDialogs::confirm(QDialog &dialog, QPushButton *ok, const QString &text)
{
    // findChild returns the first line edit, the only one each of these dialogs is expected to
    // have.
    dialog.findChild<QLineEdit *>()->setText(text);
    ModalAnswerer answerer;
    // The answerer is armed before the click and waits up to 300 ms to press Yes on a message box,
    // since a modal box would not let the click return until it is answered.
    answerer.answerWith(ModalAnswerer::clickButton(QStringLiteral("Yes")), 300);
    QTest::mouseClick(ok, Qt::LeftButton);
    // If no box appeared, the test waits for the 300 ms to run out, so a late box is still caught.
    // The empty string returned then means the name was taken without a message.
    if (!answerer.answered())
        static_cast<void>(QTest::qWaitFor([&] { return answerer.timedOut(); }));
    return answerer.answered() ? answerer.seenText() : QString();
}

void TestGroupDialogs::proposedName_data()
{
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<QString>("newGroup");
    QTest::addColumn<QString>("merge");
    // With no groups, a new group is proposed as "group(1)" and a merge proposes nothing.
    QTest::newRow("no group") << QStringList() << "group(1)" << "";
    // Matching of the word is case-sensitive: "group(7)" holds no "Group", so it is treated as if
    // there were no group.
    QTest::newRow("no name holds the word") << QStringList{"Stage", "group(7)"} << "group(1)" << "";
    // The highest number in parentheses after "Group" is 4, so the new-group dialog proposes
    // "Group(5)" and the merge dialog "group(5)".
    QTest::newRow("the highest number counts on")
        << QStringList{"Group(4)", "Stage"} << "Group(5)" << "group(5)";
    // Order does not matter and text before the word is allowed: the numbers 9 and 2 give 10.
    QTest::newRow("out of order") << QStringList{"Group(9)", "My Group(2)"} << "Group(10)" << "group(10)";
    QTest::newRow("a name without number counts as 0") << QStringList{"Big Group"} << "Group(1)" << "group(1)";
    QTest::newRow("the word alone") << QStringList{"Group"} << "Group(1)" << "group(1)";
    // "Group(3)x" counts as 0 because text follows the number, so the highest number is 2 and the
    // proposal is 3.
    QTest::newRow("text after the number is no number")
        << QStringList{"Group(3)x", "Group(2)"} << "Group(3)" << "group(3)";
}

void TestGroupDialogs::proposedName()
{
    QFETCH(QStringList, groups);
    QFETCH(QString, newGroup);
    QFETCH(QString, merge);
    setGroups(groups);
    CDlgSaveGroup save;
    CDlgSaveMergeGroup mergeDialog;
    QCOMPARE(save.nameEdit()->text(), newGroup);
    QCOMPARE(mergeDialog.nameEdit()->text(), merge);
}

void TestGroupDialogs::saveRefusals_data()
{
    QTest::addColumn<bool>("merge");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");   // empty: accepted
    // The new and merge dialogs word their messages differently, so each row checks its own
    // dialog's text.
    QTest::newRow("new: empty") << false << "" << "Group name cannot be empty！";
    QTest::newRow("new: taken") << false << "Lobby" << "The name is a duplication name, please rename!";
    // The duplicate check is exact: a name that differs only in case, or a name of blanks only, is
    // accepted.
    QTest::newRow("new: case differs") << false << "lobby" << "";
    QTest::newRow("new: blanks only") << false << "   " << "";
    QTest::newRow("merge: empty") << true << "" << "Group name cannot be empty!";
    QTest::newRow("merge: taken") << true << "Group(4)" << "The name is a duplication name ,please rename!";
    QTest::newRow("merge: trailing blank differs") << true << "Lobby " << "";
}

void TestGroupDialogs::saveRefusals()
{
    QFETCH(bool, merge);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    setGroups({QStringLiteral("Lobby"), QStringLiteral("Group(4)")});
    // Both dialogs share the CDlgGroupNameBase interface, so one body tests either of them.
    std::unique_ptr<CDlgGroupNameBase> dialog;
    if (merge)
        dialog = std::make_unique<CDlgSaveMergeGroup>();
    else
        dialog = std::make_unique<CDlgSaveGroup>();
    QSignalSpy accepted(dialog.get(), &QDialog::accepted);
    dialog->show();
    const QString seen = confirm(*dialog, dialog->okButton(), typed);
    if (message.isEmpty()) {
        QCOMPARE(seen, QString());
        QCOMPARE(accepted.count(), 1);
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        // On acceptance the typed text is kept unchanged, blanks included, as in the "Lobby " row.
        QCOMPARE(dialog->m_strName, typed);
    } else {
        QVERIFY2(seen.contains(message), qPrintable(seen));
        QCOMPARE(accepted.count(), 0);
        QVERIFY(dialog->isVisible());
    }
}

void TestGroupDialogs::renameRefusals_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << "" << " group name cannot be empty!";
    // Unlike saving, renaming refuses the group's own old name as a duplicate.
    QTest::newRow("its own old name") << "Lobby" << "Group name is a duplication name, please rename again.";
    QTest::newRow("another group's name") << "Stage" << "Group name is a duplication name, please rename again.";
    QTest::newRow("a new name") << "Foyer" << "";
}

void TestGroupDialogs::renameRefusals()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    setGroups({QStringLiteral("Lobby"), QStringLiteral("Stage")});
    CDlgGroupReName dialog;
    // The name being renamed is set before the dialog is shown.
    dialog.setName(QStringLiteral("Lobby"));
    dialog.show();
    const QString seen = confirm(dialog, dialog.okButton(), typed);
    if (message.isEmpty()) {
        QCOMPARE(dialog.newName(), typed);
        QVERIFY(!dialog.isVisible());
    } else {
        QVERIFY2(seen.contains(message), qPrintable(seen));
        QVERIFY(seen.contains(QStringLiteral("Warning")));
        // On refusal newName stays empty and the dialog stays open for another try.
        QCOMPARE(dialog.newName(), QString());
        QVERIFY(dialog.isVisible());
    }
}

void TestGroupDialogs::globalSettingKeepsChanges()
{
    // The status starts as true, so the first click must turn it off.
    g_pAppStatus->globalGroupUse = true;
    // This marker value shows whether the dialog wrote the key.
    m_folder->writeConfig(ConfigKey::MatrixPlanGroupGlobalUse, QStringLiteral("untouched"));
    CDlgGlobalGroupSetting dialog;
    auto *box = dialog.findChild<QCheckBox *>();
    // The first opening sets the box without writing.
    dialog.setGlobalUse(true);
    QVERIFY(box->isChecked());
    QCOMPARE(m_folder->readConfig(ConfigKey::MatrixPlanGroupGlobalUse).toString(), QStringLiteral("untouched"));
    // Every change afterwards is kept at once, before any button.
    dialog.show();
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    QVERIFY(!g_pAppStatus->globalGroupUse);
    QCOMPARE(m_folder->readConfig(ConfigKey::MatrixPlanGroupGlobalUse).toBool(), false);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    // Ticking the box again writes the key at once, stored as the text "true".
    QCOMPARE(m_folder->readConfig(ConfigKey::MatrixPlanGroupGlobalUse).toString(), QStringLiteral("true"));
    // The title-bar close keeps the last state, on, in the status.
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("m_pBtnTitleClose")), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QVERIFY(g_pAppStatus->globalGroupUse);
}

void TestGroupDialogs::globalSettingBelowLevelTwo()
{
    // Without a logged-in user of level 2 the box cannot be changed.
    CDlgGlobalGroupSetting dialog;
    // The state is set before the level gate is applied. No user is logged in in this test, so the
    // box ends up disabled.
    dialog.setGlobalUse(false);
    dialog.applyUserLevel();
    auto *title = dialog.findChild<QLabel *>(QStringLiteral("m_pLabelTitle"));
    QVERIFY(!dialog.findChild<QCheckBox *>()->isEnabled());
    QCOMPARE(title->text(), QStringLiteral("Global group setting mode(the normal user cannot set)"));
    // A language change brings back the plain title without the note on normal users, and the box
    // stays disabled.
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(&dialog, &change);
    QCOMPARE(title->text(), QStringLiteral("Global group setting mode"));
    QVERIFY(!dialog.findChild<QCheckBox *>()->isEnabled());
}

QTEST_MAIN(TestGroupDialogs)
#include "tst_groupdialogs.moc"
