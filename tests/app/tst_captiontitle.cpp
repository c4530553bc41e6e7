// A dialog's window title follows the caption in its title bar: taken when
// the dialog is shown and after a change of language, once the dialog has
// set its caption's new text; trimmed, without a closing colon; an empty
// caption leaves the title alone.

#include "app/captiontitle.h"

#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QTranslator>
#include <QtTest>

namespace {

// Sets its caption from the catalogue on every change of language, as the
// program's dialogs do.
class CaptionedDialog : public QDialog
{
public:
    CaptionedDialog()
    {
        caption = new QLabel(this);
        retranslate();
        CaptionTitle::follow(this, caption);
    }

    QLabel *caption;

protected:
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::LanguageChange)
            retranslate();
        QDialog::changeEvent(event);
    }

private:
    void retranslate() { caption->setText(QCoreApplication::translate("CDlgPoll", "Poll setting")); }
};

} // namespace

class TestCaptionTitle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void titleOf_data();
    void titleOf();
    void followsAtShowAndLanguageChange();
    void emptyCaptionKeepsTitle();
};

void TestCaptionTitle::initTestCase()
{
    Q_INIT_RESOURCE(corvexa);
}

void TestCaptionTitle::titleOf_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("title");
    QTest::newRow("plain") << "Poll setting" << "Poll setting";
    QTest::newRow("blanks around, as the message box pads it") << "   Warning " << "Warning";
    QTest::newRow("line break") << "Preview\nSwitch" << "Preview Switch";
    QTest::newRow("closing colon") << "Close Video Port below:" << "Close Video Port below";
    QTest::newRow("closing full-width colon") << QString::fromUtf8("参数设置：") << QString::fromUtf8("参数设置");
    QTest::newRow("colon inside stays") << "IP: setting" << "IP: setting";
    QTest::newRow("empty") << "" << "";
}

void TestCaptionTitle::titleOf()
{
    QFETCH(QString, caption);
    QTEST(CaptionTitle::titleOf(caption), "title");
}

void TestCaptionTitle::followsAtShowAndLanguageChange()
{
    CaptionedDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Poll setting"));
    QCOMPARE(CaptionTitle::captionOf(&dialog), dialog.caption);

    // A caption changed while hidden is the title once the dialog shows.
    dialog.caption->setText(QStringLiteral("Poll plan - matrix plan"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Poll setting"));
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Poll plan - matrix plan"));

    QTranslator chinese;
    QVERIFY(chinese.load(QStringLiteral(":/chinese")));
    QVERIFY(QCoreApplication::installTranslator(&chinese));
    QTRY_COMPARE(dialog.windowTitle(), QString::fromUtf8("轮巡设置"));
    QCoreApplication::removeTranslator(&chinese);
    QTRY_COMPARE(dialog.windowTitle(), QStringLiteral("Poll setting"));
}

void TestCaptionTitle::emptyCaptionKeepsTitle()
{
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Window property"));
    auto *caption = new QLabel(&dialog);
    CaptionTitle::follow(&dialog, caption);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Window property"));
    caption->setText(QStringLiteral("Input1"));
    dialog.hide();
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Input1"));
    QVERIFY(!CaptionTitle::captionOf(nullptr));
}

QTEST_MAIN(TestCaptionTitle)
#include "tst_captiontitle.moc"
