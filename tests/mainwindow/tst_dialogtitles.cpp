// Every dialog the program builds has a window title, and the title is the
// dialog's caption in the language installed: window lists, task switchers
// and screen readers name it as the operator sees it. The dialogs are the
// main window with the dialogs it owns, and every dialog a view builds for
// one use. Which dialog classes there are comes from the sources: each
// class that derives from QDialog and is no other dialog's base must be
// among the dialogs checked here, so a new dialog cannot slip by untitled.

#include "helper_dialogs.h"
#include "helper_mainwindow.h"

#include "app/captiontitle.h"
#include "mainwindow/widget.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMap>
#include <QSet>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {

// Window titles that name no dialog: the form designer's defaults and
// names of the program's internals.
bool namesNothing(const QString &title, const QString &className)
{
    static const QStringList placeholders = {QStringLiteral("Dialog"), QString::fromUtf8("对话框"),
                                             QStringLiteral("Form"), QStringLiteral("Quorvane")};
    return title.trimmed().isEmpty() || placeholders.contains(title.trimmed()) || title == className;
}

// Dialogs titled alike in both languages: the main window and the login
// carry the program's and the product's name.
const QSet<QString> kSameInBothLanguages = {QStringLiteral("Widget"), QStringLiteral("CDlgLogin")};

} // namespace

class TestDialogTitles : public QObject
{
    Q_OBJECT

private slots:
    void everyDialogClassIsChecked();
    void titledInBothLanguages();
    void ownDialogsFollowLanguageChange_data();
    void ownDialogsFollowLanguageChange();

private:
    // Class name -> window title of each dialog, each shown as the operator
    // opens it.
    static QMap<QString, QString> titlesShown(const QList<QDialog *> &dialogs);
    // The titles of every dialog of a main window built in that language.
    static QMap<QString, QString> titlesIn(const QString &catalogue);
};

QMap<QString, QString> TestDialogTitles::titlesShown(const QList<QDialog *> &dialogs)
{
    QMap<QString, QString> titles;
    for (QDialog *dialog : dialogs) {
        // Opened without an event loop of their own.
        const bool modal = dialog->isModal();
        dialog->setModal(false);
        dialog->show();
        titles.insert(QString::fromLatin1(dialog->metaObject()->className()), dialog->windowTitle());
        dialog->hide();
        dialog->setModal(modal);
    }
    return titles;
}

QMap<QString, QString> TestDialogTitles::titlesIn(const QString &catalogue)
{
    const QWidgetList before = QApplication::topLevelWidgets();
    MainWindowFixture fixture(catalogue);
    fixture.login(QStringLiteral("Administrators"));
    return titlesShown(ProgramDialogs::of(fixture.widget(), true, before));
}

void TestDialogTitles::everyDialogClassIsChecked()
{
    const QSet<QString> inSources = ProgramDialogs::classesInSources();
    QVERIFY2(inSources.size() > 40, "the dialog classes of the sources were not found");

    const QWidgetList before = QApplication::topLevelWidgets();
    MainWindowFixture fixture;
    QSet<QString> built;
    const QList<QDialog *> dialogs = ProgramDialogs::of(fixture.widget(), true, before);
    for (const QDialog *dialog : dialogs)
        built.insert(QString::fromLatin1(dialog->metaObject()->className()));

    QStringList unchecked = (inSources - built).values();
    unchecked.sort();
    QVERIFY2(unchecked.isEmpty(), qPrintable(QStringLiteral("dialogs not checked: ")
                                             + unchecked.join(QStringLiteral(", "))));
}

void TestDialogTitles::titledInBothLanguages()
{
    const QMap<QString, QString> english = titlesIn(QStringLiteral(":/english"));
    const QMap<QString, QString> chinese = titlesIn(QStringLiteral(":/chinese"));
    QVERIFY(english.size() > 40);
    QCOMPARE(chinese.keys(), english.keys());

    QStringList faults;
    for (auto i = english.cbegin(); i != english.cend(); ++i) {
        const QString &name = i.key();
        const QString &en = i.value();
        const QString zh = chinese.value(name);
        if (namesNothing(en, name) || namesNothing(zh, name))
            faults << QStringLiteral("%1 titled \"%2\" / \"%3\"").arg(name, en, zh);
        else if (en == zh && !kSameInBothLanguages.contains(name))
            faults << QStringLiteral("%1 titled \"%2\" in both languages").arg(name, en);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    // Spot checks: the dialogs the operator named.
    QCOMPARE(english.value(QStringLiteral("CDlgSplice")), QStringLiteral("Splice setting"));
    QCOMPARE(chinese.value(QStringLiteral("CDlgSplice")), QString::fromUtf8("拼接设置"));
    QCOMPARE(english.value(QStringLiteral("CDlgSpliceCaptionSetting")), QStringLiteral("Splice caption setting"));
    QCOMPARE(english.value(QStringLiteral("CDlgIPSetting")), QStringLiteral("IP setting"));
    QCOMPARE(english.value(QStringLiteral("CDlgMatrixPlanSet")), QStringLiteral("Matrix plan preview mode"));
    QCOMPARE(chinese.value(QStringLiteral("CDlgMatrixPlanSet")), QString::fromUtf8("矩阵预案预览模式"));
}

void TestDialogTitles::ownDialogsFollowLanguageChange_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("English, then Chinese") << ":/english" << ":/chinese";
    QTest::newRow("Chinese, then English") << ":/chinese" << ":/english";
}

// The main window keeps its dialogs for the whole run: after a change of
// language each is titled by its caption as it reads now, and a dialog
// without a caption as one built in the new language.
void TestDialogTitles::ownDialogsFollowLanguageChange()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    const QMap<QString, QString> fresh = titlesIn(second);

    const QWidgetList before = QApplication::topLevelWidgets();
    MainWindowFixture fixture(first);
    fixture.login(QStringLiteral("Administrators"));
    const QList<QDialog *> own = ProgramDialogs::of(fixture.widget(), false, before);
    QVERIFY(own.size() > 15);
    QTranslator next;
    QVERIFY(next.load(second));
    QVERIFY(QCoreApplication::installTranslator(&next));
    QCoreApplication::processEvents();   // the change of language is posted
    QMap<QString, QString> expected;
    for (const QDialog *dialog : own) {
        const QString name = QString::fromLatin1(dialog->metaObject()->className());
        const QLabel *caption = CaptionTitle::captionOf(dialog);
        expected.insert(name, caption ? CaptionTitle::titleOf(caption->text()) : fresh.value(name));
    }
    const QMap<QString, QString> after = titlesShown(own);
    QCoreApplication::removeTranslator(&next);
    QCoreApplication::processEvents();

    QStringList faults;
    for (auto i = after.cbegin(); i != after.cend(); ++i) {
        if (namesNothing(i.value(), i.key()) || i.value() != expected.value(i.key()))
            faults << QStringLiteral("%1: \"%2\", expected \"%3\"")
                          .arg(i.key(), i.value(), expected.value(i.key()));
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    // The dialogs that set their caption again show the new language.
    QCOMPARE(after.value(QStringLiteral("CDlgSplice")), fresh.value(QStringLiteral("CDlgSplice")));
    QCOMPARE(after.value(QStringLiteral("CDlgCommandMonitor")), fresh.value(QStringLiteral("CDlgCommandMonitor")));
    QCOMPARE(after.value(QStringLiteral("CDlgMatrixPlanSet")), fresh.value(QStringLiteral("CDlgMatrixPlanSet")));
}

QTEST_MAIN(TestDialogTitles)
#include "tst_dialogtitles.moc"
