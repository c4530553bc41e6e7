// The programmable buttons dialog on a project of its own: tabs and buttons
// as rows of CProgrammable (read back with sqlite3), the pages rebuilt from
// them, the checks of the entry group, and the press with its notice.

#include "devicepeer.h"
#include "modalanswerer.h"
#include "programfolder.h"
#include "sqlite3tool.h"

#include "app/cdatabaseproject.h"
#include "app/globals.h"
#include "link/cbasehost.h"
#include "link/ctcpclient.h"
#include "programmable/cdlgprogrammable.h"
#include "programmable/keybutton.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTcpSocket>
#include <QtTest>

#include <functional>
#include <memory>

// Q_INIT_RESOURCE declares its function in the enclosing namespace: global scope.
static void initResourcesOnce()
{
    // Drives CDlgProgrammable against a project file made fresh for each test, seeding and reading
    // the CProgrammable table with the sqlite3 tool so each effect is checked in the file. A tab
    // is a row whose button name, code and date are NULL; a button is a full row naming its tab in
    // programmable_FromTab. Each test seeds rows, then build() makes the dialog as user 7, so the
    // dialog starts from whatever the seed left. Modal questions are answered by a ModalAnswerer
    // armed before the click that opens them. noticeDuring samples a label one second into an
    // action that blocks.
    static bool done = false;
    if (!done) {
        done = true;
        Q_INIT_RESOURCE(corvexa);
    }
}

class TestProgrammable : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void emptyProjectHasNoTab();
    void tabNamesAreUnique_data();
    void tabNamesAreUnique();
    void newTabStandsLastUntilRebuild();
    void tenTabsAtMost();
    void buttonsStandFourALine();
    void tabRowListedWithAuthor();
    void deletingTabRemovesAllItsRows();
    void buttonChecks_data();
    void buttonChecks();
    void rewritingKeepsOwnValues();
    void movedButtonStillShows();
    void failedTabInsertShowsNoSuccess();
    void failedRenameKeepsTabText();
    void pressShowsNoticeAndLocksPages();
    void rebuildDuringPressKeepsPressedButton();

private:
    void build();
    void sqlOk(const QString &statement);
    QString sql(const QString &statement) const { return sqlite3Text(g_strProjectFile, statement); }
    QTabWidget *tabs() const { return m_dialog->findChild<QTabWidget *>(QStringLiteral("tabWidget")); }
    QStringList tabTexts() const;
    template <typename T> T *child(const char *name) const { return m_dialog->findChild<T *>(QLatin1String(name)); }
    // The visible command buttons of page n, in the order made.
    QList<keyButton *> buttonsOf(int page) const;
    // Runs action and returns the text label showed one second into it.
    QString noticeDuring(const char *label, const std::function<void()> &action);
    void addTab(const QString &name);
    void enterButton(const QString &name, const QString &code, const QString &tab);
    void clickTableRow(int row);

    std::unique_ptr<ProgramFolder> m_folder;
    std::unique_ptr<CDlgProgrammable> m_dialog;
};

void TestProgrammable::init()
{
    initResourcesOnce();
    m_folder = std::make_unique<ProgramFolder>();
    g_strAppDir = m_folder->path();
    QDir().mkpath(m_folder->projectFolder());
    // The dialog opens the project through g_strProjectFile, so it is set before any build.
    g_strProjectFile = m_folder->projectFolder() + QStringLiteral("buttons.QXW");
    {
        CDataBaseProject db(g_strProjectFile);   // the project's tables
        QVERIFY(db.isOpen());
        // Closed so that sqlite3, a separate process, can write the seed rows.
        db.close();
    }
    // User 7 is the administrator build() signs in as; user 8 appears as the author "second" in
    // the table.
    sqlOk(QStringLiteral("INSERT INTO CUser (user_ID, user_Name, user_Type) VALUES "
                         "(7, 'operator', 'Administrators'), (8, 'second', 'User');"));
}

void TestProgrammable::cleanup()
{
    m_dialog.reset();
    // Deferred deletions are flushed before the folder goes, so no widget queued by deleteLater
    // outlives the test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    g_strAppDir.clear();
    m_folder.reset();
}

void TestProgrammable::build()
{
    m_dialog = std::make_unique<CDlgProgrammable>();
    // ID 7 is what new rows get as programmable_UserID, as emptyProjectHasNoTab and buttonChecks
    // check.
    m_dialog->setCurrentUser(7, QStringLiteral("operator"), QStringLiteral("Administrators"));
    m_dialog->show();
    // Clicks are sent only after the window is exposed, so they land on shown widgets.
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
}

void TestProgrammable::sqlOk(const QString &statement)
{
    const Sqlite3Result r = sqlite3(g_strProjectFile, statement);
    QVERIFY2(r.ok, qPrintable(r.errors));
}

QStringList TestProgrammable::tabTexts() const
{
    QStringList texts;
    for (int i = 0; i < tabs()->count(); ++i)
        texts << tabs()->tabText(i);
    return texts;
}

QList<keyButton *> TestProgrammable::buttonsOf(int page) const
{
    // Flushing first keeps buttons of a page that was rebuilt with deleteLater from being counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Page n's widget is named widTab followed by n, counted from 0.
    return m_dialog->findChild<QWidget *>(QStringLiteral("widTab%1").arg(page))->findChildren<keyButton *>();
}

QString TestProgrammable::noticeDuring(const char *label, const std::function<void()> &action)
{
    QString seen;
    QLabel *notice = child<QLabel>(label);
    // The timer fires only while the action keeps the event loop turning, inside a modal dialog or
    // the dialog's own wait; the label as context drops the call if the label is destroyed first.
    QTimer::singleShot(1000, notice, [&seen, notice] { seen = notice->text(); });
    action();
    return seen;
}

void TestProgrammable::addTab(const QString &name)
{
    ModalAnswerer answerer;
    // Answers the tab-name prompt by typing into its lineEdit and clicking Yes.
    answerer.answerWith(ModalAnswerer::typeAndClick(QStringLiteral("lineEdit"), name, QStringLiteral("Yes")));
    QTest::mouseClick(child<QPushButton>("btnAddTab"), Qt::LeftButton);
    QVERIFY(answerer.answered());
}

void TestProgrammable::enterButton(const QString &name, const QString &code, const QString &tab)
{
    child<QLineEdit>("edtButtonName")->setText(name);
    child<QLineEdit>("edtCodeSending")->setText(code);
    child<QComboBox>("cmbFromTab")->setCurrentText(tab);
}

void TestProgrammable::clickTableRow(int row)
{
    auto *table = child<QTableWidget>("tblButtonMessage");
    const QRect cell = table->visualRect(table->model()->index(row, 0));
    // A real click at the centre of column 0 reaches the dialog's handlers the same way an
    // operator's click would; the row must then be current.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(table->currentRow(), row);
}

void TestProgrammable::emptyProjectHasNoTab()
{
    build();
    QCOMPARE(tabs()->count(), 0);
    QCOMPARE(child<QTableWidget>("tblButtonMessage")->rowCount(), 0);
    // The entry group stays disabled until a tab exists.
    QVERIFY(!child<QGroupBox>("grpSave")->isEnabled());
    QCOMPARE(child<QLabel>("lblUserText")->text(), QStringLiteral("operator"));

    // Sampled while the notice still stands; once addTab returns the label has been cleared again.
    const QString notice = noticeDuring("lblTabNotice", [this] { addTab(QStringLiteral("m")); });
    QCOMPARE(notice, QStringLiteral("添加标签成功！"));
    QCOMPARE(tabTexts(), QStringList{QStringLiteral("m")});
    QVERIFY(child<QGroupBox>("grpSave")->isEnabled());
    QCOMPARE(child<QComboBox>("cmbFromTab")->currentText(), QStringLiteral("m"));
    QCOMPARE(child<QLabel>("lblTabNotice")->text(), QString());   // cleared after the wait
    // A tab row holds only its author and its name.
    QCOMPARE(sql(QStringLiteral("SELECT programmable_ID, programmable_ButtonName IS NULL, "
                                "programmable_CodeSending IS NULL, programmable_UserID, "
                                "programmable_Date IS NULL, programmable_FromTab FROM CProgrammable")),
             QStringLiteral("1|1|1|7|1|m"));
}

void TestProgrammable::tabNamesAreUnique_data()
{
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QStringList>("tabsAfter");
    // Tab names compare exactly: the same name is refused, another case is a new tab, and quotes
    // and percent are stored literally.
    QTest::newRow("same name") << "Main" << "添加的标签名已存在，请重新命名！" << QStringList{"Main"};
    QTest::newRow("other case") << "main" << "添加标签成功！" << QStringList{"Main", "main"};
    QTest::newRow("quote kept") << "it's \"x\"%" << "添加标签成功！" << QStringList{"Main", "it's \"x\"%"};
}

void TestProgrammable::tabNamesAreUnique()
{
    QFETCH(QString, second);
    QFETCH(QString, notice);
    QFETCH(QStringList, tabsAfter);
    sqlOk(QStringLiteral("INSERT INTO CProgrammable (programmable_UserID, programmable_FromTab) VALUES (7, 'Main');"));
    build();
    QCOMPARE(noticeDuring("lblTabNotice", [&] { addTab(second); }), notice);
    QCOMPARE(tabTexts(), tabsAfter);
    // One row per tab, so a refused add writes nothing.
    QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM CProgrammable")), QString::number(tabsAfter.size()));
}

void TestProgrammable::newTabStandsLastUntilRebuild()
{
    build();
    addTab(QStringLiteral("m"));
    addTab(QStringLiteral("c"));
    QCOMPARE(tabTexts(), QStringList({"m", "c"}));
    m_dialog->rebuildTabs();
    // Rebuilding from the file puts c before m, unlike the order the two adds left.
    QCOMPARE(tabTexts(), QStringList({"c", "m"}));
}

void TestProgrammable::tenTabsAtMost()
{
    QString rows;
    // 'a' through 'k' makes eleven tabs, each with one button b<letter> sending code<letter>; the
    // full INSERT lists ID, name, code, author, date and tab, with NULL letting SQLite pick the
    // ID.
    for (char c = 'a'; c <= 'k'; ++c)   // eleven tab names, each with one button
        rows += QStringLiteral("INSERT INTO CProgrammable (programmable_UserID, programmable_FromTab) VALUES (7, '%1');"
                               "INSERT INTO CProgrammable VALUES (NULL, 'b%1', 'code%1', 7, '2026-01-01', '%1');")
                    .arg(QLatin1Char(c));
    sqlOk(rows);
    build();
    // Only the first ten tabs are built; k has no page.
    QCOMPARE(tabTexts(), QStringList({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}));
    QCOMPARE(buttonsOf(9).size(), 1);
    QCOMPARE(buttonsOf(9).first()->text(), QStringLiteral("bj"));
    // With ten tabs already built, an eleventh is refused and nothing is written.
    QCOMPARE(noticeDuring("lblTabNotice", [this] { addTab(QStringLiteral("z")); }),
             QStringLiteral("标签数已达到最大，请删除其中一个后再添加！"));
    QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM CProgrammable WHERE programmable_FromTab = 'z'")),
             QStringLiteral("0"));
}

void TestProgrammable::buttonsStandFourALine()
{
    // One tab t and nine buttons k1 to k9.
    QString rows = QStringLiteral("INSERT INTO CProgrammable (programmable_UserID, programmable_FromTab) VALUES (7, 't');");
    for (int i = 1; i <= 9; ++i)
        rows += QStringLiteral("INSERT INTO CProgrammable VALUES (NULL, 'k%1', 'c%1', 7, '2026-01-01', 't');").arg(i);
    sqlOk(rows);
    build();
    const QList<keyButton *> buttons = buttonsOf(0);
    QCOMPARE(buttons.size(), 9);
    QCOMPARE(buttons.at(0)->geometry(), QRect(10, 10, 107, 30));
    QCOMPARE(buttons.at(3)->geometry(), QRect(361, 10, 107, 30));
    // The fifth button wraps to a new line at x 10, y 50.
    QCOMPARE(buttons.at(4)->geometry(), QRect(10, 50, 107, 30));
    QCOMPARE(buttons.at(5)->geometry(), QRect(127, 50, 107, 30));
    QCOMPARE(buttons.at(5)->text(), QStringLiteral("k6"));
    // Nine buttons make lines of 4, 4 and 1, tops at 10, 50 and 90, so the page ends at 90 + 30 =
    // 120.
    QCOMPARE(m_dialog->findChild<QWidget *>(QStringLiteral("widTab0"))->height(), 120);
}

void TestProgrammable::tabRowListedWithAuthor()
{
    // The tab row is by user 8, one button by user 7, and one by user 99, who is not in CUser.
    sqlOk(QStringLiteral("INSERT INTO CProgrammable (programmable_UserID, programmable_FromTab) VALUES (8, 't');"
                         "INSERT INTO CProgrammable VALUES (NULL, 'k', 'c', 7, '2026-01-01', 't');"
                         "INSERT INTO CProgrammable VALUES (NULL, 'gone', 'g', 99, '2026-01-01', 't');"));
    build();
    auto *table = child<QTableWidget>("tblButtonMessage");
    QCOMPARE(table->rowCount(), 2);   // the row of a user no longer there is not listed
    // Columns are name, code, tab, author and date; a tab row shows only its tab and author.
    const QStringList first = {"", "", "t", "second", ""};
    const QStringList second = {"k", "c", "t", "operator", "2026-01-01"};
    for (int c = 0; c < 5; ++c) {
        QCOMPARE(table->item(0, c)->text(), first[c]);
        QCOMPARE(table->item(1, c)->text(), second[c]);
    }
    QCOMPARE(buttonsOf(0).size(), 2);   // it still makes its button
}

void TestProgrammable::deletingTabRemovesAllItsRows()
{
    // Tab a has its own row and two buttons; tab b has its own row and a button also named k1,
    // which must survive.
    sqlOk(QStringLiteral("INSERT INTO CProgrammable (programmable_UserID, programmable_FromTab) VALUES (7, 'a');"
                         "INSERT INTO CProgrammable VALUES (NULL, 'k1', 'c1', 7, '2026-01-01', 'a');"
                         "INSERT INTO CProgrammable VALUES (NULL, 'k2', 'c2', 8, '2026-01-01', 'a');"
                         "INSERT INTO CProgrammable (programmable_UserID, programmable_FromTab) VALUES (8, 'b');"
                         "INSERT INTO CProgrammable VALUES (NULL, 'k1', 'c3', 8, '2026-01-01', 'b');"));
    build();
    QCOMPARE(tabTexts(), QStringList({"a", "b"}));
    ModalAnswerer answerer;
    answerer.answerWith(ModalAnswerer::clickObject(QStringLiteral("btnOK")));
    const QString notice = noticeDuring("lblTabNotice", [this] {
        // Clicks the close button on the right side of the first tab.
        qobject_cast<QAbstractButton *>(tabs()->tabBar()->tabButton(0, QTabBar::RightSide))->click();
    });
    QVERIFY(answerer.answered());
    // The confirmation names the tab being deleted.
    QVERIFY(answerer.seenText().contains(QStringLiteral("您确定要删除该标签 'a' 吗？")));
    QCOMPARE(notice, QStringLiteral("删除标签成功！"));
    QCOMPARE(tabTexts(), QStringList{QStringLiteral("b")});
    QCOMPARE(sql(QStringLiteral("SELECT programmable_FromTab, COUNT(*) FROM CProgrammable GROUP BY 1")),
             QStringLiteral("b|2"));
    QCOMPARE(buttonsOf(0).size(), 1);
    // Page 1 still exists but holds no button.
    QCOMPARE(buttonsOf(1).size(), 0);
}

// The entry group's checks: names are unique within a tab, codes everywhere.
void TestProgrammable::buttonChecks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<int>("rowsAfter");
    // Five rows means the four seeded rows plus the new one; a refused save leaves four.
    QTest::newRow("same name in other tab") << "k1" << "new" << "b" << "" << 5;
    QTest::newRow("same name in same tab") << "k1" << "new" << "a" << "新增的按钮已经存在，请重新命名！" << 4;
    QTest::newRow("same code in other tab") << "k9" << "c1" << "b" << "新增的按钮发码发生重复，请重新命名！" << 4;
    QTest::newRow("empty code") << "k9" << "" << "b" << "请将信息填写完整！" << 4;
    QTest::newRow("empty name") << "" << "x" << "b" << "请将信息填写完整！" << 4;
}

void TestProgrammable::buttonChecks()
{
    QFETCH(QString, name);
    QFETCH(QString, code);
    QFETCH(QString, tab);
    QFETCH(QString, notice);
    QFETCH(int, rowsAfter);
    sqlOk(QStringLiteral("INSERT INTO CProgrammable (programmable_UserID, programmable_FromTab) VALUES (7, 'a');"
                         "INSERT INTO CProgrammable VALUES (NULL, 'k1', 'c1', 7, '2026-01-01', 'a');"
                         "INSERT INTO CProgrammable VALUES (NULL, 'k2', 'c2', 7, '2026-01-01', 'a');"
                         "INSERT INTO CProgrammable (programmable_UserID, programmable_FromTab) VALUES (7, 'b');"));
    build();
    enterButton(name, code, tab);
    QCOMPARE(noticeDuring("lblNotice", [this] { QTest::mouseClick(child<QPushButton>("btnSave"), Qt::LeftButton); }),
             notice);
    QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM CProgrammable")), QString::number(rowsAfter));
    if (notice.isEmpty()) {
        QCOMPARE(sql(QStringLiteral("SELECT programmable_ButtonName, programmable_CodeSending, programmable_UserID, "
                                    "programmable_Date, programmable_FromTab FROM CProgrammable ORDER BY programmable_ID DESC LIMIT 1")),
                 QStringLiteral("%1|%2|7|%3|%4").arg(name, code, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")), tab));
        // Page 1 is tab b, where the new button shows.
        QCOMPARE(buttonsOf(1).size(), 1);
    }
}

void TestProgrammable::rewritingKeepsOwnValues()
{
    sqlOk(QStringLiteral("INSERT INTO CProgrammable (programmable_UserID, programmable_FromTab) VALUES (7, 'a');"
                         "INSERT INTO CProgrammable VALUES (NULL, 'k1', 'c1', 8, '2025-05-05', 'a');"
                         "INSERT INTO CProgrammable VALUES (NULL, 'k2', 'c2', 7, '2026-01-01', 'a');"));
    build();
    // Row 0 is tab a's own row; row 1 is k1, written by user 8 on an earlier date.
    clickTableRow(1);
    QVERIFY(child<QPushButton>("btnUpdate")->isEnabled());
    QCOMPARE(child<QLineEdit>("edtButtonName")->text(), QStringLiteral("k1"));
    child<QComboBox>("cmbFromTab")->setCurrentText(QStringLiteral("a"));

    // The update asks for confirmation before writing.
    ModalAnswerer yes;
    yes.answerWith(ModalAnswerer::clickObject(QStringLiteral("btnOK")));
    QCOMPARE(noticeDuring("lblNotice", [this] { QTest::mouseClick(child<QPushButton>("btnUpdate"), Qt::LeftButton); }),
             QStringLiteral("按钮信息修改成功！"));
    // Rewriting by user 7 keeps k1's own author and date rather than taking the current user and
    // day.
    QCOMPARE(sql(QStringLiteral("SELECT programmable_ButtonName, programmable_CodeSending, programmable_UserID, "
                                "programmable_Date FROM CProgrammable WHERE programmable_ID = 2")),
             QStringLiteral("k1|c1|8|2025-05-05"));

    // Another button's code is refused.
    clickTableRow(1);
    child<QLineEdit>("edtCodeSending")->setText(QStringLiteral("c2"));
    // Armed again, since the previous answer was used by the first update.
    yes.answerWith(ModalAnswerer::clickObject(QStringLiteral("btnOK")));
    QCOMPARE(noticeDuring("lblNotice", [this] { QTest::mouseClick(child<QPushButton>("btnUpdate"), Qt::LeftButton); }),
             QStringLiteral("修改的按钮发码发生重复，请重新命名！"));
    // The refused update leaves the code as it was.
    QCOMPARE(sql(QStringLiteral("SELECT programmable_CodeSending FROM CProgrammable WHERE programmable_ID = 2")),
             QStringLiteral("c1"));
}

// A button moved into a tab made later than itself still shows, and the
// tab's own row makes no button.
void TestProgrammable::movedButtonStillShows()
{
    sqlOk(QStringLiteral("INSERT INTO CProgrammable (programmable_UserID, programmable_FromTab) VALUES (7, 'a');"
                         "INSERT INTO CProgrammable VALUES (NULL, 'k1', 'c1', 7, '2026-01-01', 'a');"
                         "INSERT INTO CProgrammable (programmable_UserID, programmable_FromTab) VALUES (7, 'b');"));
    build();
    clickTableRow(1);
    child<QComboBox>("cmbFromTab")->setCurrentText(QStringLiteral("b"));
    ModalAnswerer yes;
    yes.answerWith(ModalAnswerer::clickObject(QStringLiteral("btnOK")));
    QTest::mouseClick(child<QPushButton>("btnUpdate"), Qt::LeftButton);
    QCOMPARE(sql(QStringLiteral("SELECT programmable_FromTab FROM CProgrammable WHERE programmable_ID = 2")),
             QStringLiteral("b"));
    // Tab a's page is empty, and tab b's own row made no button there.
    QCOMPARE(buttonsOf(0).size(), 0);
    const QList<keyButton *> moved = buttonsOf(1);
    QCOMPARE(moved.size(), 1);
    QCOMPARE(moved.first()->text(), QStringLiteral("k1"));
}

void TestProgrammable::failedTabInsertShowsNoSuccess()
{
    // The trigger makes every insert fail inside SQLite, so the dialog's failure path runs.
    sqlOk(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON CProgrammable "
                         "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    build();
    const QString notice = noticeDuring("lblTabNotice", [this] { addTab(QStringLiteral("m")); });
    QVERIFY(notice != QStringLiteral("添加标签成功！"));
    // The notice must differ from the success text and contain the failure word.
    QVERIFY(notice.contains(QStringLiteral("失败")));
    QCOMPARE(tabs()->count(), 0);
    // The entry group stays disabled because no tab was made.
    QVERIFY(!child<QGroupBox>("grpSave")->isEnabled());
}

void TestProgrammable::failedRenameKeepsTabText()
{
    sqlOk(QStringLiteral("INSERT INTO CProgrammable (programmable_UserID, programmable_FromTab) VALUES (7, 'a');"
                         "CREATE TRIGGER refuse BEFORE UPDATE ON CProgrammable "
                         "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    build();
    ModalAnswerer answerer;
    answerer.answerWith(ModalAnswerer::typeAndClick(QStringLiteral("lineEdit"), QStringLiteral("z"), QStringLiteral("Yes")));
    const QString notice = noticeDuring("lblTabNotice", [this] {
        // Emits the tab widget's double-click signal for tab 0, which opens the rename prompt.
        QMetaObject::invokeMethod(tabs(), "tabBarDoubleClicked", Q_ARG(int, 0));
    });
    QVERIFY(answerer.answered());
    QVERIFY(notice != QStringLiteral("标签名更改成功！"));
    QCOMPARE(tabTexts(), QStringList{QStringLiteral("a")});
    // Neither the tab text nor the row changed.
    QCOMPARE(sql(QStringLiteral("SELECT programmable_FromTab FROM CProgrammable")), QStringLiteral("a"));
}

void TestProgrammable::pressShowsNoticeAndLocksPages()
{
    sqlOk(QStringLiteral("INSERT INTO CProgrammable (programmable_UserID, programmable_FromTab) VALUES (7, 'a');"
                         "INSERT INTO CProgrammable VALUES (NULL, 'k1', 'AB', 7, '2026-01-01', 'a');"
                         "INSERT INTO CProgrammable VALUES (NULL, 'k2', 'CD', 7, '2026-01-01', 'a');"));
    DevicePeer peer;
    CTcpClient client;
    client.socket->connectToHost(QHostAddress::LocalHost, peer.port());
    QVERIFY(client.socket->waitForConnected(3000));
    QVERIFY(peer.waitForClient());
    // The dialog sends through g_pBaseHost, so it is given the connected client before the dialog
    // is built.
    g_pBaseHost->setTcpClient(&client);
    build();
    const QList<keyButton *> buttons = buttonsOf(0);
    QCOMPARE(buttons.size(), 2);

    QString during;
    bool pagesEnabled = true;
    // Fires one second into the press, while the first click is still being handled.
    QTimer::singleShot(1000, this, [&] {
        during = child<QLabel>("lblTabNotice")->text();
        pagesEnabled = m_dialog->findChild<QWidget *>(QStringLiteral("widTab0"))->isEnabled();
        QTest::mouseClick(buttons.at(1), Qt::LeftButton);   // locked: no second send
    });
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(buttons.at(0), Qt::LeftButton);
    const qint64 took = clock.elapsed();
    // Unset before client goes out of scope, so the host keeps no pointer to it.
    g_pBaseHost->setTcpClient(nullptr);
    // The press holds the dialog for about two seconds, at least 1900 ms.
    QVERIFY2(took >= 1900 && took < 10000, qPrintable(QString::number(took)));
    QCOMPARE(during, QStringLiteral("正在发送..."));
    QVERIFY(!pagesEnabled);
    // After the press the page is enabled again and the notice is cleared.
    QVERIFY(m_dialog->findChild<QWidget *>(QStringLiteral("widTab0"))->isEnabled());
    QCOMPARE(child<QLabel>("lblTabNotice")->text(), QString());
    DevicePeer::pump(200);
    // The peer received only the first button's code, so the click made while the pages were
    // locked sent nothing.
    QCOMPARE(peer.received(), QByteArray("AB"));
}

// Deleting the pressed button's tab while its notice stands: the button goes
// only after its press has been handled.
void TestProgrammable::rebuildDuringPressKeepsPressedButton()
{
    sqlOk(QStringLiteral("INSERT INTO CProgrammable (programmable_UserID, programmable_FromTab) VALUES (7, 'a');"
                         "INSERT INTO CProgrammable VALUES (NULL, 'k1', '', 7, '2026-01-01', 'a');"));
    build();
    // QPointer turns null once the button is deleted.
    QPointer<keyButton> pressed = buttonsOf(0).first();
    ModalAnswerer yes;
    // Half a second into the press, the tab is closed and its confirmation answered while the
    // press is still being handled.
    QTimer::singleShot(500, this, [&] {
        yes.answerWith(ModalAnswerer::clickObject(QStringLiteral("btnOK")));
        qobject_cast<QAbstractButton *>(tabs()->tabBar()->tabButton(0, QTabBar::RightSide))->click();
    });
    QTest::mouseClick(pressed.data(), Qt::LeftButton);
    QVERIFY(yes.answered());
    QCOMPARE(tabs()->count(), 0);
    // The button is deleted through deferred deletion, so the pointer turns null only after this
    // flush.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(pressed.isNull());
}

QTEST_MAIN(TestProgrammable)
#include "tst_programmable.moc"
