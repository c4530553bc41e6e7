// The title settings dialog: its controls, the font controls kept in step
// with the text box, the colour buttons, and what OK and Cancel leave in the
// project's CTitleMarquee (read back with the sqlite3 program).

#include "app/cdatabaseproject.h"
#include "app/globals.h"
#include "mainwindow/cdlgcolor.h"
#include "mainwindow/cdlgcolorboard.h"
#include "mainwindow/cdlglablescollsetting.h"
#include "mainwindow/clabelscoll.h"

#include "modalanswerer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextCharFormat>
#include <QTextEdit>
#include <QToolButton>
#include "sqlite3tool.h"

#include <QtTest>

namespace {

// Drives the title settings dialog CDlgLableScollSetting: each test fills it with setValues and
// setTextAndFormat, then reads the controls back by object name or through the getters. init gives
// every test its own project file holding one CTitleMarquee row, and the global g_strProjectFile
// names that file, so OK writes there and the tests read the row back with sqlite3Text. Modal
// windows the dialog opens, the colour board and the save-failure message, are answered by a
// ModalAnswerer that must be armed before the click or exec that opens them. kRowColumns lists the
// seven stored columns, so a whole row can be compared before and after.
const QString kRowColumns = QStringLiteral(
    "SELECT ctm_Direct, ctm_Speed, ctm_Font, ctm_FontColor, ctm_FontBackground, "
    "ctm_ShowTimeType, ctm_Text FROM CTitleMarquee");

// Builds a format with a fixed family and the given size and styles; weight takes a QFont::Weight
// value as an int, so rows can pass QFont::Bold or QFont::DemiBold alike.
QTextCharFormat makeFormat(double pointSize, int weight = QFont::Normal, bool italic = false,
                           bool underline = false)
{
    QTextCharFormat format;
    format.setFontFamily(QStringLiteral("DejaVu Sans"));
    format.setFontPointSize(pointSize);
    format.setFontWeight(weight);
    format.setFontItalic(italic);
    format.setFontUnderline(underline);
    return format;
}

} // namespace

class TestCDlgLableScollSetting : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void form();
    void intervalBoxRefuses_data();
    void intervalBoxRefuses();
    void sizeSelection_data();
    void sizeSelection();
    void styleButtonsFollowTheFormat_data();
    void styleButtonsFollowTheFormat();
    void fontControlsKeepTheFormatInStep();
    void setValuesFillsTheControls();
    void okStoresTheValues_data();
    void okStoresTheValues();
    void okOnAProjectWithoutRowInsertsOne();
    void chosenBackgroundIsStoredAndPaintedOpaque();
    void cancelAfterChangingColours_data();
    void cancelAfterChangingColours();
    void okWithAnUnopenableProject_data();
    void okWithAnUnopenableProject();

private:
    CDlgLableScollSetting *openDialog(CDlgLableScollSetting &dialog);
    // Holds every project file the tests create; it lives as long as the test object, so files
    // from earlier tests stay on disk until the run ends.
    QTemporaryDir m_dir;
};

void TestCDlgLableScollSetting::initTestCase()
{
    Q_INIT_RESOURCE(corvexa);
    // QTemporaryDir does not throw when it cannot create its directory, so an unusable directory
    // is caught here rather than as a later database error.
    QVERIFY(m_dir.isValid());
}

// Every test starts with a fresh project file holding one caption row.
void TestCDlgLableScollSetting::init()
{
    // The counter lives across calls, so the first test writes project1.pjt, the second
    // project2.pjt and so on, and no test sees another's row.
    static int count = 0;
    // The dialog saves to whatever this global names when OK is clicked; okWithAnUnopenableProject
    // relies on that by changing it after init.
    g_strProjectFile = m_dir.filePath(QStringLiteral("project%1.pjt").arg(++count));
    {
        // The inner scope destroys db before sqlite3 opens the file, so the two connections never
        // overlap; the INSERT below needs the CTitleMarquee table to exist once the project has
        // been opened.
        CDataBaseProject db(g_strProjectFile);
        QVERIFY(db.isOpen());
        db.close();
    }
    // sqlite3Text returns the program's output, which is empty for a successful INSERT, so any
    // error text fails the comparison. The row holds the font as a QFont::toString list and
    // colours as #rrggbb names, the same forms OK writes.
    QCOMPARE(sqlite3Text(g_strProjectFile,
                     QStringLiteral("INSERT INTO CTitleMarquee (ctm_Direct, ctm_Speed, ctm_Font, "
                                    "ctm_FontColor, ctm_FontBackground, ctm_ShowTimeType, ctm_Text) "
                                    "VALUES ('0', 30, 'Sans,16,-1,5,50,0,0,0,0,0', '#0000ff', "
                                    "'#d5ebf8', 1, '   Bexlon   ')")),
             QString());
}

// Fills the dialog with mode 1, blue text, a background whose alpha is 0, interval 40 and the time
// shown, sets 16-point text Hall, then shows it without waiting; each caller waits for exposure
// itself before clicking. The returned pointer is the dialog passed in.
CDlgLableScollSetting *TestCDlgLableScollSetting::openDialog(CDlgLableScollSetting &dialog)
{
    dialog.setValues(1, QColor(0, 0, 255), QColor(213, 235, 248, 0), 40, true);
    dialog.setTextAndFormat(makeFormat(16), QStringLiteral("Hall"));
    dialog.show();
    return &dialog;
}

void TestCDlgLableScollSetting::form()
{
    CDlgLableScollSetting dialog;
    QCOMPARE(dialog.size(), QSize(531, 491));
    QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(dialog.testAttribute(Qt::WA_TranslucentBackground));

    auto *direction = dialog.findChild<QComboBox *>(QStringLiteral("m_pCbxDirector"));
    QVERIFY(direction);
    QStringList items;
    for (int i = 0; i < direction->count(); ++i)
        items << direction->itemText(i);
    QCOMPARE(items, QStringList({"Horizontal", "Vertical", "Stop"}));
    QCOMPARE(direction->currentIndex(), 0);
    // Without setValues the interval box starts at 30.
    QCOMPARE(dialog.getSpeed(), 30);

    auto *sizes = dialog.findChild<QComboBox *>(QStringLiteral("m_pCbxFontSize"));
    QVERIFY(sizes);
    // 68 items are one per whole point from 6 to 73: 73 - 6 + 1 = 68.
    QCOMPARE(sizes->count(), 68);
    QCOMPARE(sizes->itemText(0), QStringLiteral("6"));
    QCOMPARE(sizes->itemText(67), QStringLiteral("73"));

    auto *fonts = dialog.findChild<QFontComboBox *>(QStringLiteral("m_pFmtCbxFontType"));
    QVERIFY(fonts);
    // Only upper bounds are checked, so the font box may be smaller but not larger than 110 by 30.
    QVERIFY(fonts->maximumWidth() <= 110 && fonts->maximumHeight() <= 30);

    // The style buttons start unchecked because no format has been set yet; QVERIFY2 names any
    // button that lacks its icon.
    for (const char *name : {"m_pBtnBold", "m_pBtnItalic", "m_pBtnUnderline"}) {
        auto *button = dialog.findChild<QToolButton *>(QLatin1String(name));
        QVERIFY(button);
        QVERIFY(button->isCheckable());
        QVERIFY(!button->isChecked());
        QVERIFY2(!button->icon().isNull(), name);
    }
    // Each name is looked up as a QPushButton, so the lookup fails if one of them is made another
    // widget class.
    for (const char *name : {"btnOK", "btnCancel", "m_pBtnCloseDialog", "m_pBtnSetColor",
                             "m_pBtnSetColorBackground"})
        QVERIFY2(dialog.findChild<QPushButton *>(QLatin1String(name)), name);
    QVERIFY(dialog.findChild<QCheckBox *>(QStringLiteral("m_pChkBxTime")));
}

void TestCDlgLableScollSetting::intervalBoxRefuses_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("value");
    // The rows imply a range of 5 to 120000. Typing 4 leaves an incomplete value below the
    // minimum, so leaving the box restores the 30 it held.
    QTest::newRow("4 is refused") << "4" << 30;
    // After 12000 is typed, the final 1 would go past 120000, so the validator drops that key and
    // 12000 stays.
    QTest::newRow("120001 is refused") << "120001" << 12000;
    // The bounds themselves are accepted, so the range is inclusive at both ends.
    QTest::newRow("5") << "5" << 5;
    QTest::newRow("120000") << "120000" << 120000;
}

void TestCDlgLableScollSetting::intervalBoxRefuses()
{
    QFETCH(QString, typed);
    QFETCH(int, value);
    CDlgLableScollSetting dialog;
    dialog.show();
    // Keystrokes only reach a box in the active window, so the test waits for activation, not just
    // exposure.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto *box = dialog.findChild<QSpinBox *>(QStringLiteral("m_pSpinBoxSpeed"));
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    // Selecting all first makes the typed digits replace the 30 instead of being added to it.
    box->selectAll();
    QTest::keyClicks(box, typed);
    // Leaving the box takes (or refuses) what was typed.
    QTest::keyClick(box, Qt::Key_Tab);
    QTRY_VERIFY(!box->hasFocus());
    QCOMPARE(dialog.getSpeed(), value);
}

// The size box selects the item of the point size cut to a whole number, or
// none; the format then takes the size the box shows (0 without selection).
void TestCDlgLableScollSetting::sizeSelection_data()
{
    QTest::addColumn<double>("pointSize");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<double>("formatSize");
    QTest::newRow("12") << 12.0 << "12" << 12.0;
    // 12.5 selects item 12 and the format is then set to 12, so the fraction is lost.
    QTest::newRow("12.5") << 12.5 << "12" << 12.0;
    QTest::newRow("smallest") << 6.0 << "6" << 6.0;
    QTest::newRow("largest") << 73.0 << "73" << 73.0;
    // 80 is past the last item and 5 is before the first; with no item selected the format's size
    // becomes 0.
    QTest::newRow("80") << 80.0 << "" << 0.0;
    QTest::newRow("5") << 5.0 << "" << 0.0;
}

void TestCDlgLableScollSetting::sizeSelection()
{
    QFETCH(double, pointSize);
    QFETCH(QString, selected);
    QFETCH(double, formatSize);
    CDlgLableScollSetting dialog;
    dialog.setTextAndFormat(makeFormat(pointSize), QStringLiteral("Hall"));
    auto *sizes = dialog.findChild<QComboBox *>(QStringLiteral("m_pCbxFontSize"));
    QCOMPARE(sizes->currentText(), selected);
    // currentIndex is -1 exactly when no item is selected, which is also when currentText is
    // empty.
    QCOMPARE(sizes->currentIndex() == -1, selected.isEmpty());
    // getFormat returns the dialog's own format, so its size shows what setTextAndFormat left
    // after matching the box.
    QCOMPARE(dialog.getFormat()->fontPointSize(), formatSize);
}

void TestCDlgLableScollSetting::styleButtonsFollowTheFormat_data()
{
    QTest::addColumn<int>("weight");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("underline");
    QTest::newRow("plain") << int(QFont::Normal) << false << false;
    QTest::newRow("bold") << int(QFont::Bold) << false << false;
    QTest::newRow("italic") << int(QFont::Normal) << true << false;
    QTest::newRow("underline") << int(QFont::Normal) << false << true;
    // DemiBold is heavier than Normal but not equal to Bold, so the bold button stays off and the
    // format's weight is then set to Normal.
    QTest::newRow("demibold is not bold") << int(QFont::DemiBold) << false << false;
    QTest::newRow("all three") << int(QFont::Bold) << true << true;
}

void TestCDlgLableScollSetting::styleButtonsFollowTheFormat()
{
    QFETCH(int, weight);
    QFETCH(bool, italic);
    QFETCH(bool, underline);
    CDlgLableScollSetting dialog;
    dialog.setTextAndFormat(makeFormat(14, weight, italic, underline), QStringLiteral("Hall"));
    QCOMPARE(dialog.findChild<QToolButton *>(QStringLiteral("m_pBtnBold"))->isChecked(),
             weight == QFont::Bold);
    QCOMPARE(dialog.findChild<QToolButton *>(QStringLiteral("m_pBtnItalic"))->isChecked(), italic);
    QCOMPARE(dialog.findChild<QToolButton *>(QStringLiteral("m_pBtnUnderline"))->isChecked(),
             underline);
    // Any weight other than Bold comes back as Normal, so the format follows the button rather
    // than the weight it was given.
    QCOMPARE(dialog.getFormat()->fontWeight(), weight == QFont::Bold ? int(QFont::Bold) : int(QFont::Normal));
    QCOMPARE(dialog.getFormat()->fontItalic(), italic);
    QCOMPARE(dialog.getFormat()->fontUnderline(), underline);
    QCOMPARE(dialog.getText(), QStringLiteral("Hall"));
}

void TestCDlgLableScollSetting::fontControlsKeepTheFormatInStep()
{
    CDlgLableScollSetting dialog;
    openDialog(dialog);
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // edit is the text box whose font and style sheet must follow the controls; its style sheet
    // writes the background as rgb() without alpha, so the alpha 0 from openDialog still shows a
    // colour.
    auto *edit = dialog.findChild<QTextEdit *>(QStringLiteral("m_pTextEdit"));

    // Each style click must change both the stored format and the text box's font, which keeps the
    // two in step.
    QTest::mouseClick(dialog.findChild<QToolButton *>(QStringLiteral("m_pBtnBold")), Qt::LeftButton);
    QCOMPARE(dialog.getFormat()->fontWeight(), int(QFont::Bold));
    QCOMPARE(edit->font().weight(), int(QFont::Bold));
    QTest::mouseClick(dialog.findChild<QToolButton *>(QStringLiteral("m_pBtnItalic")), Qt::LeftButton);
    QVERIFY(dialog.getFormat()->fontItalic());
    QVERIFY(edit->font().italic());
    QTest::mouseClick(dialog.findChild<QToolButton *>(QStringLiteral("m_pBtnUnderline")), Qt::LeftButton);
    QVERIFY(dialog.getFormat()->fontUnderline());

    auto *sizes = dialog.findChild<QComboBox *>(QStringLiteral("m_pCbxFontSize"));
    // The index is set in code, not by a click, and the format still changes, so the size handler
    // reacts to the index change itself.
    sizes->setCurrentIndex(sizes->findText(QStringLiteral("30")));
    QCOMPARE(dialog.getFormat()->fontPointSize(), 30.0);
    QCOMPARE(edit->font().pointSize(), 30);

    // A second bold click unchecks the button and sets the weight back to Normal.
    QTest::mouseClick(dialog.findChild<QToolButton *>(QStringLiteral("m_pBtnBold")), Qt::LeftButton);
    QCOMPARE(dialog.getFormat()->fontWeight(), int(QFont::Normal));

    auto *fonts = dialog.findChild<QFontComboBox *>(QStringLiteral("m_pFmtCbxFontType"));
    QVERIFY(fonts->count() > 1);
    // Picks whichever of the first two entries is not current, so the family always changes.
    const int other = fonts->currentIndex() == 0 ? 1 : 0;
    fonts->setCurrentIndex(other);
    QCOMPARE(dialog.getFormat()->fontFamily(), fonts->currentFont().family());
    // The size and style survive a change of family.
    QCOMPARE(dialog.getFormat()->fontPointSize(), 30.0);
    QVERIFY(dialog.getFormat()->fontItalic());

    // The text box shows both colours.
    QVERIFY2(edit->styleSheet().contains(QStringLiteral("color: rgb(0,0,255)"))
                 && edit->styleSheet().contains(QStringLiteral("background-color: rgb(213,235,248)")),
             qPrintable(edit->styleSheet()));
}

void TestCDlgLableScollSetting::setValuesFillsTheControls()
{
    CDlgLableScollSetting dialog;
    // 777 lies inside the 5 to 120000 range, so it is kept as given.
    dialog.setValues(2, QColor(10, 20, 30), QColor(40, 50, 60), 777, true);
    QCOMPARE(dialog.getDirection(), 2);
    QCOMPARE(dialog.getSpeed(), 777);
    QVERIFY(dialog.isShowTime());
    QCOMPARE(dialog.getTextColor(), QColor(10, 20, 30));
    QCOMPARE(dialog.getBackgroundColor(), QColor(40, 50, 60));
    // Each colour button shows its colour as an exact rgb() style sheet string.
    QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("m_pBtnSetColor"))->styleSheet(),
             QStringLiteral("background-color: rgb(10,20,30)"));
    QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("m_pBtnSetColorBackground"))->styleSheet(),
             QStringLiteral("background-color: rgb(40,50,60)"));
    // Calling setValues again with false clears the time box, so the setter overwrites earlier
    // values rather than only setting them.
    dialog.setValues(0, QColor(10, 20, 30), QColor(40, 50, 60), 30, false);
    QVERIFY(!dialog.isShowTime());
}

void TestCDlgLableScollSetting::okStoresTheValues_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("weight");
    QTest::addColumn<int>("direction");
    QTest::addColumn<bool>("showTime");
    QTest::newRow("bold, unchanged") << QStringLiteral("Hall") << int(QFont::Bold) << 1 << true;
    // The quotes and SQL text check that ctm_Text is stored exactly as written and that the table
    // still holds one row afterwards.
    QTest::newRow("single quote") << QStringLiteral("Operator's 'wall'; DROP TABLE CTitleMarquee;--")
                                  << int(QFont::Normal) << 0 << false;
    QTest::newRow("Chinese") << QStringLiteral("欢迎使用视频矩阵控制系统") << int(QFont::Normal) << 2 << true;
}

void TestCDlgLableScollSetting::okStoresTheValues()
{
    QFETCH(QString, text);
    QFETCH(int, weight);
    QFETCH(int, direction);
    QFETCH(bool, showTime);
    CDlgLableScollSetting dialog;
    // The background alpha is 0 but the stored value is #abcdef, so only the red, green and blue
    // parts are saved.
    dialog.setValues(direction, QColor(0x12, 0x34, 0x56), QColor(0xab, 0xcd, 0xef, 0), 250, showTime);
    dialog.setTextAndFormat(makeFormat(20.0, weight, true), text);
    ModalAnswerer answerer;
    // The answerer is armed before exec, which blocks until btnOK is clicked from inside the
    // dialog's own event loop.
    answerer.answerWith(ModalAnswerer::clickObject(QStringLiteral("btnOK")));
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));

    // One row before and one after: OK updates the existing row rather than adding one.
    QCOMPARE(sqlite3Text(g_strProjectFile, QStringLiteral("SELECT COUNT(*) FROM CTitleMarquee")),
             QStringLiteral("1"));
    QCOMPARE(sqlite3Text(g_strProjectFile, QStringLiteral("SELECT ctm_Text FROM CTitleMarquee")), text);
    // sqlite3 prints the columns of a row joined by |; ShowTimeType holds 1 or 0 for the check
    // box.
    QCOMPARE(sqlite3Text(g_strProjectFile, QStringLiteral("SELECT ctm_Direct, ctm_Speed, ctm_FontColor, "
                                                      "ctm_FontBackground, ctm_ShowTimeType "
                                                      "FROM CTitleMarquee")),
             QStringLiteral("%1|250|#123456|#abcdef|%2").arg(direction).arg(showTime ? 1 : 0));
    const QStringList font =
        sqlite3Text(g_strProjectFile, QStringLiteral("SELECT ctm_Font FROM CTitleMarquee")).split(QLatin1Char(','));
    // The length guard keeps the at() calls below in range.
    QVERIFY2(font.size() >= 10, qPrintable(font.join(',')));
    QCOMPARE(font.at(1), QStringLiteral("20"));                 // point size
    QCOMPARE(font.at(4), QString::number(weight));               // 75 for bold
    QCOMPARE(font.at(5), QStringLiteral("1"));                   // italic
    QFont stored;
    // Parsing the whole list back with QFont::fromString checks that the family the format reports
    // is the one stored.
    QVERIFY(stored.fromString(font.join(',')));
    QCOMPARE(stored.family(), dialog.getFormat()->fontFamily());
}

void TestCDlgLableScollSetting::okOnAProjectWithoutRowInsertsOne()
{
    // DELETE prints nothing when it succeeds, so an empty result means the table is now empty.
    QCOMPARE(sqlite3Text(g_strProjectFile, QStringLiteral("DELETE FROM CTitleMarquee")), QString());
    CDlgLableScollSetting dialog;
    dialog.setValues(0, QColor(1, 2, 3), QColor(4, 5, 6), 99, false);
    dialog.setTextAndFormat(makeFormat(16), QStringLiteral("Lobby"));
    ModalAnswerer answerer;
    answerer.answerWith(ModalAnswerer::clickObject(QStringLiteral("btnOK")));
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(sqlite3Text(g_strProjectFile, QStringLiteral("SELECT COUNT(*) FROM CTitleMarquee")),
             QStringLiteral("1"));
    // Direction 0, interval 99, both colours as #rrggbb and no time: the new row holds exactly
    // what setValues gave.
    QCOMPARE(sqlite3Text(g_strProjectFile,
                     QStringLiteral("SELECT ctm_Direct, ctm_Speed, ctm_FontColor, ctm_FontBackground, "
                                    "ctm_ShowTimeType, ctm_Text FROM CTitleMarquee")),
             QStringLiteral("0|99|#010203|#040506|0|Lobby"));
}

void TestCDlgLableScollSetting::chosenBackgroundIsStoredAndPaintedOpaque()
{
    CDlgLableScollSetting dialog;
    openDialog(dialog);
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    ModalAnswerer answerer;
    // Runs when the colour board opens: it sets the colour through the board's own colour dialog
    // and presses its OK.
    answerer.answerWith([](QWidget *modal) {
        auto *board = qobject_cast<CDlgColorBoard *>(modal);
        QVERIFY(board);
        board->colorDialog()->setCurrentColor(QColor(200, 100, 50));
        board->findChild<QPushButton *>(QStringLiteral("btnNetMonitorOK"))->click();
    });
    // The click blocks in the board's modal loop until the answerer has pressed OK, so answered()
    // is already true on return.
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("m_pBtnSetColorBackground")),
                      Qt::LeftButton);
    QVERIFY(answerer.answered());
    QCOMPARE(dialog.getBackgroundColor(), QColor(200, 100, 50));
    // The starting background had alpha 0; a colour chosen on the board comes back opaque.
    QCOMPARE(dialog.getBackgroundColor().alpha(), 255);
    QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("m_pBtnSetColorBackground"))->styleSheet(),
             QStringLiteral("background-color: rgb(200,100,50)"));
    QVERIFY(dialog.findChild<QTextEdit *>(QStringLiteral("m_pTextEdit"))
                ->styleSheet().contains(QStringLiteral("background-color: rgb(200,100,50)")));

    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // 200, 100 and 50 in hex are c8, 64 and 32.
    QCOMPARE(sqlite3Text(g_strProjectFile, QStringLiteral("SELECT ctm_FontBackground FROM CTitleMarquee")),
             QStringLiteral("#c86432"));

    // The caption, given the chosen colour, fills behind its text.
    CLabelScoll label;
    // Mode 2 keeps the text still from the left edge, so pixel (1, 1) lies behind the text in both
    // renders.
    label.resize(300, 30);
    label.setHorOrVer(2);
    label.setText(QStringLiteral("Hall"));
    QImage before(label.size(), QImage::Format_ARGB32_Premultiplied);
    before.fill(Qt::transparent);
    label.render(&before, QPoint(), QRegion(), QWidget::RenderFlags());
    // The caption's default background has alpha 0, so nothing is painted there until the chosen
    // colour is set.
    QCOMPARE(qAlpha(before.pixel(1, 1)), 0);
    label.setBackgroundColor(dialog.getBackgroundColor());
    QImage after(label.size(), QImage::Format_ARGB32_Premultiplied);
    after.fill(Qt::transparent);
    label.render(&after, QPoint(), QRegion(), QWidget::RenderFlags());
    QCOMPARE(QColor::fromRgba(after.pixel(1, 1)), QColor(200, 100, 50));
}

void TestCDlgLableScollSetting::cancelAfterChangingColours_data()
{
    QTest::addColumn<QString>("closeWith");
    QTest::newRow("Cancel") << "btnCancel";
    QTest::newRow("close button") << "m_pBtnCloseDialog";
    // An empty name stands for pressing Escape instead of clicking a button.
    QTest::newRow("Escape") << "";
}

void TestCDlgLableScollSetting::cancelAfterChangingColours()
{
    QFETCH(QString, closeWith);
    // Snapshot of the whole row before the dialog opens; each way of closing must leave it exactly
    // the same.
    const QString storedBefore = sqlite3Text(g_strProjectFile, kRowColumns);
    CDlgLableScollSetting dialog;
    openDialog(dialog);
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Each colour button opens its own board, so a fresh answerer is armed for each click.
    for (const char *button : {"m_pBtnSetColor", "m_pBtnSetColorBackground"}) {
        ModalAnswerer answerer;
        answerer.answerWith([](QWidget *modal) {
            auto *board = qobject_cast<CDlgColorBoard *>(modal);
            QVERIFY(board);
            board->colorDialog()->setCurrentColor(QColor(9, 99, 199));
            board->findChild<QPushButton *>(QStringLiteral("btnNetMonitorOK"))->click();
        });
        QTest::mouseClick(dialog.findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
        QVERIFY(answerer.answered());
    }
    QCOMPARE(dialog.getTextColor(), QColor(9, 99, 199));

    // The spy shows accepted() never fired, not only that the final result is Rejected.
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    if (closeWith.isEmpty())
        QTest::keyClick(&dialog, Qt::Key_Escape);
    else
        QTest::mouseClick(dialog.findChild<QPushButton *>(closeWith), Qt::LeftButton);
    // QTRY_VERIFY polls, so a close that happens later in the event loop is still seen.
    QTRY_VERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(accepted.count(), 0);
    QCOMPARE(sqlite3Text(g_strProjectFile, kRowColumns), storedBefore);
}

void TestCDlgLableScollSetting::okWithAnUnopenableProject_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("text file") << "text";
    QTest::newRow("folder") << "folder";
    QTest::newRow("no project file") << "none";
}

void TestCDlgLableScollSetting::okWithAnUnopenableProject()
{
    QFETCH(QString, kind);
    // Written into the text-file case and read back at the end to show a failed save leaves the
    // file untouched.
    const QByteArray content("not a project\n");
    if (kind == QLatin1String("text")) {
        g_strProjectFile = m_dir.filePath(QStringLiteral("notes.pjt"));
        QFile file(g_strProjectFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    } else if (kind == QLatin1String("folder")) {
        // The temporary directory itself: a path that exists but is not a file.
        g_strProjectFile = m_dir.path();
    } else {
        // An empty path: no project file chosen.
        g_strProjectFile.clear();
    }

    CDlgLableScollSetting dialog;
    openDialog(dialog);
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    ModalAnswerer answerer;
    // This answerer waits for the error message box and presses its btnOK, which closes the
    // message, not the settings dialog.
    answerer.answerWith(ModalAnswerer::clickObject(QStringLiteral("btnOK")));
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
    QVERIFY(answerer.answered());
    QVERIFY2(answerer.seenText().contains(QStringLiteral("could not be saved")),
             qPrintable(answerer.seenText()));
    // A failed save keeps the dialog open with no Accepted result.
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.result() != QDialog::Accepted);
    // Only the text-file case has content to compare.
    if (kind == QLatin1String("text")) {
        QFile file(g_strProjectFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), content);
    }
}

QTEST_MAIN(TestCDlgLableScollSetting)
#include "tst_cdlglablescollsetting.moc"
