// The custom timing dialog: the timing fitted to a typed size, the limits of
// the active fields, a wall's own resolution shown on receipt, and what
// "Yes" and "Cancel" hand back.

#include "splice/cdlgaddresolution.h"
#include "splice/cdlgaddresolutionsetting.h"
#include "splice/cdlgaddresolutionsetting_modes.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

// Each slot runs against a fresh, shown dialog that init() makes and cleanup() deletes. Each _data
// slot feeds rows to the slot of the same name through QFETCH.
class TestTimingDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void standardTimingsAddUp();
    void typedSizeFitsFirstHoldingMode_data();
    void typedSizeFitsFirstHoldingMode();
    void activeFieldsClampToLimits_data();
    void activeFieldsClampToLimits();
    void receiptShowsWallResolution_data();
    void receiptShowsWallResolution();
    void editAfterReceiptShowsEditClock();
    void yesHandsBackTypedSize();
    void yesFollowsLastChangedField();
    void cancelAndCloseHandBackNothing_data();
    void cancelAndCloseHandBackNothing();
    void plainDialogListsStandardModes();

private:
    // Finds a child by object name. It returns null when no child has that name, and the callers
    // use the result directly.
    QLineEdit *edit(const char *name) const { return m_dialog->findChild<QLineEdit *>(QLatin1String(name)); }
    QPushButton *button(const char *name) const { return m_dialog->findChild<QPushButton *>(QLatin1String(name)); }
    void type(const char *field, const QString &text);
    // The nine timing fields: H front, sync, back, total, V front, sync, back, total, clock.
    QStringList timingFields() const;

    // Owned by the test. It is null between test functions.
    CDlgAddResolutionSetting *m_dialog = nullptr;
};

void TestTimingDialog::init()
{
    m_dialog = new CDlgAddResolutionSetting;
    m_dialog->show();
    // Waits until the window is on screen, so that the later key clicks and mouse clicks reach a
    // shown widget.
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
}

void TestTimingDialog::cleanup()
{
    // Deleting here means no field text, focus or signal connection carries over into the next row
    // or test.
    delete m_dialog;
    m_dialog = nullptr;
}

void TestTimingDialog::type(const char *field, const QString &text)
{
    QLineEdit *e = edit(field);
    // Focus, select all and Backspace clear the old text, so keyClicks replaces it instead of
    // appending. With an empty text the field is simply left empty.
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, text);
}

QStringList TestTimingDialog::timingFields() const
{
    QStringList texts;
    // The order here is the order of every expected "fields" list in the data rows. The object
    // names are used as they stand.
    for (const char *name : {"edtHorizontalFronPorch", "edtHorizontalSyncWidth", "edtHorizontalBehindPorch",
                             "edtHorizontalCount", "edtVerticalFronPorch", "edtVerticalSyncWidth",
                             "edtVerticalBehindPorch", "edtVerticalCount", "edtPixelClock"})
        texts << edit(name)->text();
    return texts;
}

// A typing slip in the table would show a timing whose parts miss the total.
void TestTimingDialog::standardTimingsAddUp()
{
    // There are fourteen timings but only thirteen resolution texts, because 1440*900 has a timing
    // and no text. So a typed 1440x900 is fitted to 1600*900, while a received 1440*900 uses its
    // own row.
    QCOMPARE(StandardModes::timingCount(), 14);
    for (int i = 0; i < StandardModes::timingCount(); ++i) {
        const StandardTiming &t = StandardModes::timings()[i];
        // Worked example for 800*600: 800 + 40 + 128 + 88 = 1056 and 600 + 1 + 4 + 23 = 628.
        QCOMPARE(t.width + t.hFrontPorch + t.hSync + t.hBackPorch, t.hTotal);
        QCOMPARE(t.height + t.vFrontPorch + t.vSync + t.vBackPorch, t.vTotal);
    }
    QCOMPARE(StandardModes::resolutionTexts(),
             QStringList({"800*600", "1024*768", "1280*720", "1280*768", "1280*800", "1280*960",
                          "1280*1024", "1360*768", "1366*768", "1600*900", "1600*1200", "1920*1080",
                          "1920*1200"}));
}

void TestTimingDialog::typedSizeFitsFirstHoldingMode_data()
{
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QStringList>("fields");
    // The expected fields come from the first mode, in resolutionTexts order, whose width and
    // height both hold the typed size. That mode's totals and clock are kept, and the porches and
    // sync fill the gap: 1000 + 25 + 146 + 173 = 1344 and 700 + 8 + 16 + 82 = 806.
    QTest::newRow("1000x700 in 1024*768")
        << "1000" << "700" << QStringList{"25", "146", "173", "1344", "8", "16", "82", "806", "65MHz"};
    QTest::newRow("1440x900 in 1600*900, not its own row")
        << "1440" << "900" << QStringList{"43", "144", "173", "1800", "1", "3", "96", "1000", "108MHz"};
    // 1600*900 comes earlier but its 900 is below 1000, so 1600*1200 is the first mode that holds
    // 1500x1000. It also comes before 1920*1080.
    QTest::newRow("1500x1000 in 1600*1200 before 1920*1080")
        << "1500" << "1000" << QStringList{"75", "226", "359", "2160", "5", "15", "230", "1250", "162MHz"};
    QTest::newRow("1700x1000 in 1920*1080")
        << "1700" << "1000" << QStringList{"157", "78", "265", "2200", "11", "13", "101", "1125", "148.5MHz"};
    QTest::newRow("exact 1280x720 unchanged")
        << "1280" << "720" << QStringList{"110", "40", "220", "1650", "5", "5", "20", "750", "74.25MHz"};
    // A width that is not a number counts as 0, so 800*600 holds it: 0 + 165 + 528 + 363 = 1056.
    QTest::newRow("not a number counts 0: 800*600")
        << "abc" << "600" << QStringList{"165", "528", "363", "1056", "1", "4", "23", "628", "40MHz"};
}

void TestTimingDialog::typedSizeFitsFirstHoldingMode()
{
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(QStringList, fields);
    type("edtActiveHorizontalPixel", width);
    type("edtActiveVerticalPixel", height);
    QCOMPARE(timingFields(), fields);
    // Every row's clock and totals give about 60 Hz, for example 65 MHz / (1344 × 806) ≈ 60.0.
    QCOMPARE(edit("edtHorizontalRefreshRate")->text(), QStringLiteral("60Hz"));
    QCOMPARE(edit("edtVerticalRefreshRate")->text(), QStringLiteral("60Hz"));
}

void TestTimingDialog::activeFieldsClampToLimits_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // The limits are those of the largest standard mode, 1920*1200. A value at the limit stays as
    // typed.
    QTest::newRow("width 2000") << "edtActiveHorizontalPixel" << "2000" << "1920";
    QTest::newRow("height 1300") << "edtActiveVerticalPixel" << "1300" << "1200";
    QTest::newRow("width 1920 kept") << "edtActiveHorizontalPixel" << "1920" << "1920";
}

void TestTimingDialog::activeFieldsClampToLimits()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    type(qPrintable(field), typed);
    QCOMPARE(edit(qPrintable(field))->text(), shown);
}

void TestTimingDialog::receiptShowsWallResolution_data()
{
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("activeWidth");
    QTest::addColumn<QString>("activeHeight");
    QTest::addColumn<QStringList>("fields");
    // Received sizes that have their own timing row show that row as it is. The clock text carries
    // "MHz" in some rows and not in others, and each row pins the text exactly.
    QTest::newRow("1440*900 has its own row")
        << "1440" << "900" << "1440" << "900"
        << QStringList{"80", "152", "232", "1904", "3", "6", "25", "934", "106.5"};
    QTest::newRow("1920*1080 clock without unit")
        << "1920" << "1080" << "1920" << "1080"
        << QStringList{"88", "44", "148", "2200", "4", "5", "36", "1125", "148.5"};
    QTest::newRow("800*600 keeps MHz")
        << "800" << "600" << "800" << "600"
        << QStringList{"40", "128", "88", "1056", "1", "4", "23", "628", "40MHz"};
    QTest::newRow("1024*600 no row: fitted")
        << "1024" << "600" << "1024" << "600"
        << QStringList{"24", "136", "160", "1344", "16", "32", "158", "806", "65MHz"};
    // The size is first clamped to 1920*1200, and then that mode's timing is shown: 1200 + 3 + 6 +
    // 26 = 1235.
    QTest::newRow("2560*1440 clamped, no row")
        << "2560" << "1440" << "1920" << "1200"
        << QStringList{"48", "32", "80", "2080", "3", "6", "26", "1235", "154MHz"};
}

void TestTimingDialog::receiptShowsWallResolution()
{
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(QString, activeWidth);
    QFETCH(QString, activeHeight);
    QFETCH(QStringList, fields);
    // Called directly, as a wall would report its resolution. No typing happens before the fields
    // are read.
    m_dialog->receiverCurrentResolutionData(width, height);
    QCOMPARE(edit("edtActiveHorizontalPixel")->text(), activeWidth);
    QCOMPARE(edit("edtActiveVerticalPixel")->text(), activeHeight);
    QCOMPARE(timingFields(), fields);
}

void TestTimingDialog::editAfterReceiptShowsEditClock()
{
    m_dialog->receiverCurrentResolutionData(QStringLiteral("1920"), QStringLiteral("1080"));
    QCOMPARE(edit("edtPixelClock")->text(), QStringLiteral("148.5"));
    // Retyping the same height refits the timing, and the clock then takes the "MHz" text that
    // typed sizes show.
    type("edtActiveVerticalPixel", QStringLiteral("1080"));
    QCOMPARE(edit("edtPixelClock")->text(), QStringLiteral("148.5MHz"));
}

void TestTimingDialog::yesHandsBackTypedSize()
{
    // The spy is made before any action, so every emission from this point on is counted.
    QSignalSpy sent(m_dialog, &CDlgAddResolutionSetting::sendResolutionSettingData);
    // A received size comes first, so the test shows that the typed size, not the received one, is
    // what goes out.
    m_dialog->receiverCurrentResolutionData(QStringLiteral("1024"), QStringLiteral("768"));
    type("edtActiveHorizontalPixel", QStringLiteral("1280"));
    type("edtActiveVerticalPixel", QStringLiteral("720"));
    QTest::mouseClick(button("btnOK"), Qt::LeftButton);
    QCOMPARE(sent.count(), 1);
    // The first emission's first argument is the size as "width*height".
    QCOMPARE(sent.first().first().toString(), QStringLiteral("1280*720"));
    QVERIFY(!m_dialog->isVisible());
}

// An emptied height disables "Yes" until the width changes again; then the
// half text goes out and the receiver must refuse it.
void TestTimingDialog::yesFollowsLastChangedField()
{
    QSignalSpy sent(m_dialog, &CDlgAddResolutionSetting::sendResolutionSettingData);
    type("edtActiveHorizontalPixel", QStringLiteral("1280"));
    // Empty text: type() clears the field and types nothing.
    type("edtActiveVerticalPixel", QString());
    QVERIFY(!button("btnOK")->isEnabled());
    type("edtActiveHorizontalPixel", QStringLiteral("1280"));
    QVERIFY(button("btnOK")->isEnabled());
    QTest::mouseClick(button("btnOK"), Qt::LeftButton);
    QCOMPARE(sent.count(), 1);
    // The emitted text is the width, a star, and the empty height.
    QCOMPARE(sent.first().first().toString(), QStringLiteral("1280*"));
}

void TestTimingDialog::cancelAndCloseHandBackNothing_data()
{
    QTest::addColumn<QString>("buttonName");
    QTest::newRow("Cancel") << "btnCancel";
    QTest::newRow("close") << "btnCloseDialog";
}

void TestTimingDialog::cancelAndCloseHandBackNothing()
{
    QFETCH(QString, buttonName);
    QSignalSpy sent(m_dialog, &CDlgAddResolutionSetting::sendResolutionSettingData);
    type("edtActiveHorizontalPixel", QStringLiteral("1280"));
    type("edtActiveVerticalPixel", QStringLiteral("720"));
    // Either button closes the dialog, and no size is emitted.
    QTest::mouseClick(button(qPrintable(buttonName)), Qt::LeftButton);
    QCOMPARE(sent.count(), 0);
    QVERIFY(!m_dialog->isVisible());
}

void TestTimingDialog::plainDialogListsStandardModes()
{
    // A plain dialog, never shown. It lists no modes until initStandardModes() is called.
    CDlgAddResolution dialog;
    QVERIFY(dialog.modeNames().isEmpty());
    dialog.initStandardModes();
    const QStringList names = dialog.modeNames();
    QCOMPARE(names.size(), 14);
    // 1440*900 sits between 1366*768 and 1600*900. This is why there are fourteen names here but
    // thirteen resolution texts.
    QCOMPARE(names.indexOf(QStringLiteral("1440*900")), names.indexOf(QStringLiteral("1366*768")) + 1);
    QCOMPARE(names.indexOf(QStringLiteral("1600*900")), names.indexOf(QStringLiteral("1440*900")) + 1);
    // A record is clock#H front#H sync#H back#width#H total#V front#V sync#V back#height#V total,
    // which for 800*600 matches the received row's fields.
    QCOMPARE(dialog.timingRecords().first(), QStringLiteral("40#40#128#88#800#1056#1#4#23#600#628"));
    QCOMPARE(dialog.timingRecords().at(names.indexOf(QStringLiteral("1920*1080"))),
             QStringLiteral("148.5#88#44#148#1920#2200#4#5#36#1080#1125"));
}

// QTEST_MAIN makes the QApplication that the widgets need, and then runs every private slot.
QTEST_MAIN(TestTimingDialog)
#include "tst_timingdialog.moc"
