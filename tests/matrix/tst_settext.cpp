// The font dialog of the output cells: the size list, the format shown and
// handed back, Default, and the ways of leaving it.

#include "matrix/cdlgsettext.h"

#include <QComboBox>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>

// Qt Test case for CDlgSetText, which is always built from a pointer to a format and the cell's
// text.
class TestSetText : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void sizeList();
    void opensWithFormat_data();
    void opensWithFormat();
    void boldGivesWeight75();
    void defaultKeepsText();
    void leaving_data();
    void leaving();
    void previewIsReadOnly();

private:
    // format builds a DejaVu Sans QTextCharFormat with the given point size, weight, italic and
    // underline. Each test hands one of these to the dialog's constructor.
    static QTextCharFormat format(double size, int weight = QFont::Normal, bool italic = false,
                                  bool underline = false);
    template <typename T>
    static T *child(QWidget *w, const char *name)
    {
        return w->findChild<T *>(QLatin1String(name));
    }
    // Runs the dialog; action runs once it is shown.
    static int run(CDlgSetText &dialog, const std::function<void()> &action);
};

void TestSetText::initTestCase()
{
    Q_INIT_RESOURCE(corvexa);
}

QTextCharFormat TestSetText::format(double size, int weight, bool italic, bool underline)
{
    QTextCharFormat f;
    f.setFont(QFont(QStringLiteral("DejaVu Sans")));
    f.setFontPointSize(size);
    f.setFontWeight(weight);
    f.setFontItalic(italic);
    f.setFontUnderline(underline);
    return f;
}

int TestSetText::run(CDlgSetText &dialog, const std::function<void()> &action)
{
    // exec() returns only once the dialog has ended, so action must end it or the test hangs. The
    // timer is parented to the dialog, so it is dropped together with the dialog.
    QTimer::singleShot(0, &dialog, action);
    return dialog.exec();
}

void TestSetText::sizeList()
{
    const QStringList sizes = CDlgSetText::pointSizes();
    // The size list has 34 entries running from "6" to "72", with "22" at index 8.
    QCOMPARE(sizes.size(), 34);
    QCOMPARE(sizes.first(), QStringLiteral("6"));
    QCOMPARE(sizes.at(8), QStringLiteral("22"));
    QCOMPARE(sizes.last(), QStringLiteral("72"));
    const QTextCharFormat f = format(12);
    CDlgSetText dialog(&f, QStringLiteral("Out 1"));
    // These checks are made on the constructed dialog without showing it: a fixed size of 320 x
    // 200, a frameless window and modality.
    QCOMPARE(dialog.size(), QSize(320, 200));
    QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(dialog.isModal());
}

void TestSetText::opensWithFormat_data()
{
    QTest::addColumn<double>("size");
    QTest::addColumn<int>("weight");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<QString>("sizeShown");
    QTest::addColumn<double>("sizeKept");
    // Each row gives the format to open with, the text the size combo should show, and the point
    // size the returned format should keep. A listed size is kept as it is.
    QTest::newRow("12 normal") << 12.0 << int(QFont::Normal) << false << false << "12" << 12.0;
    QTest::newRow("22 bold italic") << 22.0 << int(QFont::Bold) << true << false << "22" << 22.0;
    QTest::newRow("72 underline") << 72.0 << int(QFont::Normal) << false << true << "72" << 72.0;
    // A size outside the list leaves the box empty, and the format at 0.
    QTest::newRow("13 not listed") << 13.0 << int(QFont::Normal) << false << false << "" << 0.0;
}

void TestSetText::opensWithFormat()
{
    QFETCH(double, size);
    QFETCH(int, weight);
    QFETCH(bool, italic);
    QFETCH(bool, underline);
    QFETCH(QString, sizeShown);
    QFETCH(double, sizeKept);
    const QTextCharFormat f = format(size, weight, italic, underline);
    CDlgSetText dialog(&f, QStringLiteral("Out 1"));
    // The combo and the three toggle buttons must already match the format before anything is
    // clicked.
    QCOMPARE(child<QComboBox>(&dialog, "m_pSizeCombo")->currentText(), sizeShown);
    QCOMPARE(child<QToolButton>(&dialog, "m_pBtnBold")->isChecked(), weight == QFont::Bold);
    QCOMPARE(child<QToolButton>(&dialog, "m_pBtnItalic")->isChecked(), italic);
    QCOMPARE(child<QToolButton>(&dialog, "m_pBtnUnderline")->isChecked(), underline);
    // Yes ends exec with 1. The format and the text are read only after exec has returned.
    const int result = run(dialog, [&] { QTest::mouseClick(child<QPushButton>(&dialog, "m_pBtnYes"), Qt::LeftButton); });
    QCOMPARE(result, 1);
    const QSharedPointer<QTextCharFormat> out = dialog.getFormat();
    QCOMPARE(out->fontPointSize(), sizeKept);
    QCOMPARE(out->font().weight(), weight);
    QCOMPARE(out->fontItalic(), italic);
    QCOMPARE(out->fontUnderline(), underline);
    QCOMPARE(dialog.getText(), QStringLiteral("Out 1"));
}

void TestSetText::boldGivesWeight75()
{
    const QTextCharFormat f = format(12);
    CDlgSetText dialog(&f, QStringLiteral("Out 1"));
    auto *bold = child<QToolButton>(&dialog, "m_pBtnBold");
    // Three clicks toggle bold on, off and on again. getFormat follows each toggle at once, before
    // Yes is pressed, and the last state survives exec with the size of 12 kept.
    QTest::mouseClick(bold, Qt::LeftButton);
    QCOMPARE(dialog.getFormat()->fontWeight(), 75);
    QTest::mouseClick(bold, Qt::LeftButton);
    QCOMPARE(dialog.getFormat()->font().weight(), int(QFont::Normal));
    QTest::mouseClick(bold, Qt::LeftButton);
    QCOMPARE(run(dialog, [&] { QTest::mouseClick(child<QPushButton>(&dialog, "m_pBtnYes"), Qt::LeftButton); }), 1);
    QCOMPARE(dialog.getFormat()->fontWeight(), 75);
    QCOMPARE(dialog.getFormat()->fontPointSize(), 12.0);
}

void TestSetText::defaultKeepsText()
{
    // Default turns a 30-point bold italic underlined format into 12-point plain text, resets the
    // combo and the toggles to match, and leaves the preview text untouched.
    const QTextCharFormat f = format(30, QFont::Bold, true, true);
    CDlgSetText dialog(&f, QStringLiteral("Lobby east"));
    QTest::mouseClick(child<QPushButton>(&dialog, "m_pBtnDefault"), Qt::LeftButton);
    const QSharedPointer<QTextCharFormat> out = dialog.getFormat();
    QCOMPARE(out->fontPointSize(), 12.0);
    QCOMPARE(out->font().weight(), int(QFont::Normal));
    QVERIFY(!out->fontItalic());
    QVERIFY(!out->fontUnderline());
    QCOMPARE(child<QComboBox>(&dialog, "m_pSizeCombo")->currentText(), QStringLiteral("12"));
    QVERIFY(!child<QToolButton>(&dialog, "m_pBtnBold")->isChecked());
    QVERIFY(!child<QToolButton>(&dialog, "m_pBtnItalic")->isChecked());
    QVERIFY(!child<QToolButton>(&dialog, "m_pBtnUnderline")->isChecked());
    QCOMPARE(child<QTextEdit>(&dialog, "m_pTextEdit")->toPlainText(), QStringLiteral("Lobby east"));
}

void TestSetText::leaving_data()
{
    // how is the object name of the button to click. An empty string means the dialog is closed
    // with close() instead.
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << "m_pBtnCancel";
    QTest::newRow("close button") << "m_pBtnClose";
    QTest::newRow("closing the window") << "";
}

void TestSetText::leaving()
{
    QFETCH(QString, how);
    const QTextCharFormat f = format(12);
    CDlgSetText dialog(&f, QStringLiteral("Out 1"));
    // Both buttons and close() must end exec with 0 and leave the dialog hidden.
    const int result = run(dialog, [&] {
        if (how.isEmpty())
            dialog.close();
        else
            QTest::mouseClick(dialog.findChild<QPushButton *>(how), Qt::LeftButton);
    });
    QCOMPARE(result, 0);
    QVERIFY(!dialog.isVisible());
}

void TestSetText::previewIsReadOnly()
{
    const QTextCharFormat f = format(12);
    CDlgSetText dialog(&f, QStringLiteral("Out 1"));
    auto *preview = child<QTextEdit>(&dialog, "m_pTextEdit");
    QVERIFY(preview->isReadOnly());
    // Typing into the read-only preview must not change it, so after Yes getText still returns the
    // constructor's text.
    QTest::keyClicks(preview, QStringLiteral("xyz"));
    QCOMPARE(run(dialog, [&] { QTest::mouseClick(child<QPushButton>(&dialog, "m_pBtnYes"), Qt::LeftButton); }), 1);
    QCOMPARE(dialog.getText(), QStringLiteral("Out 1"));
}

QTEST_MAIN(TestSetText)
#include "tst_settext.moc"
