// The tests' one answer to a file dialog. When the answer comes, the dialog
// may be active already with its name box holding the focus and an old name
// (a dialog answered late, as on a loaded machine or in a slow build): the
// dialog still takes the chosen file. A dialog that does not take it fails
// the answer at once, naming the file, and is closed instead of left open
// until the test's time limit.

#include "filedialoganswer.h"
#include "modalanswerer.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A non-native dialog in dir, its name box holding oldName.
void setUp(QFileDialog &dialog, int fileMode, int acceptMode, const QString &oldName)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::FileMode(fileMode));
    dialog.setAcceptMode(QFileDialog::AcceptMode(acceptMode));
    if (!oldName.isEmpty())
        dialog.selectFile(oldName);
}

bool makeFile(const QString &path)
{
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly) && file.write("x") == 1;
}

// The dialog active and its name box focused, as an operator finds it.
bool focusNameBox(QWidget *dialog)
{
    auto *nameBox = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    if (!nameBox)
        return false;
    QApplication::setActiveWindow(dialog);
    nameBox->setFocus(Qt::OtherFocusReason);
    return QTest::qWaitFor([nameBox] { return nameBox->hasFocus(); }, 5000);
}

} // namespace

class TestFileDialogAnswer : public QObject
{
    Q_OBJECT

private slots:
    void takesTheChosenFile_data();
    void takesTheChosenFile();
    void refusedAnswerClosesTheDialog_data();
    void refusedAnswerClosesTheDialog();
};

void TestFileDialogAnswer::takesTheChosenFile_data()
{
    QTest::addColumn<int>("fileMode");
    QTest::addColumn<int>("acceptMode");
    QTest::addColumn<QString>("oldName");
    QTest::addColumn<QString>("chosen");   // in the dialog's folder; every name but "order.txt" exists

    const int open = QFileDialog::AcceptOpen;
    const int save = QFileDialog::AcceptSave;
    QTest::newRow("open, another file named") << int(QFileDialog::ExistingFile) << open << "old.txt" << "new.txt";
    QTest::newRow("open, no name yet") << int(QFileDialog::ExistingFile) << open << "" << "new.txt";
    QTest::newRow("open, a file in another folder")
        << int(QFileDialog::ExistingFile) << open << "old.txt" << "other/new.txt";
    QTest::newRow("save, a proposed name") << int(QFileDialog::AnyFile) << save << "JointPlanOrder" << "order.txt";
}

void TestFileDialogAnswer::takesTheChosenFile()
{
    QFETCH(int, fileMode);
    QFETCH(int, acceptMode);
    QFETCH(QString, oldName);
    QFETCH(QString, chosen);
    QTemporaryDir dir;
    for (const char *name : {"old.txt", "new.txt", "other/new.txt"})
        QVERIFY(makeFile(dir.filePath(QLatin1String(name))));
    const QString path = dir.filePath(chosen);

    QFileDialog dialog(nullptr, QStringLiteral("Choose"), dir.path());
    setUp(dialog, fileMode, acceptMode, oldName);
    bool focused = false;
    QString held;
    QString fault = QStringLiteral("not answered");
    ModalAnswerer answerer;
    answerer.answerWith([&](QWidget *modal) {
        focused = focusNameBox(modal);
        held = modal->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text();
        fault = FileDialogAnswer::choose(modal, path);
    });
    const int result = dialog.exec();

    QVERIFY(answerer.answered());
    QVERIFY(focused);
    QCOMPARE(held, oldName);
    QCOMPARE(fault, QString());
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(dialog.selectedFiles(), QStringList{path});
}

void TestFileDialogAnswer::refusedAnswerClosesTheDialog_data()
{
    QTest::addColumn<int>("fileMode");
    QTest::addColumn<int>("acceptMode");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("shown");   // in the fault: what the dialog showed

    QTest::newRow("open, no such file")
        << int(QFileDialog::ExistingFile) << int(QFileDialog::AcceptOpen) << "missing.txt" << "File not found.";
    QTest::newRow("save, replacing asked")
        << int(QFileDialog::AnyFile) << int(QFileDialog::AcceptSave) << "old.txt" << "already exists.";
}

void TestFileDialogAnswer::refusedAnswerClosesTheDialog()
{
    QFETCH(int, fileMode);
    QFETCH(int, acceptMode);
    QFETCH(QString, chosen);
    QFETCH(QString, shown);
    QTemporaryDir dir;
    QVERIFY(makeFile(dir.filePath(QStringLiteral("old.txt"))));
    const QString path = dir.filePath(chosen);

    QFileDialog dialog(nullptr, QStringLiteral("Choose"), dir.path());
    setUp(dialog, fileMode, acceptMode, QStringLiteral("old.txt"));
    // Ends a dialog the answer left open, so that this test ends either way.
    bool leftOpen = false;
    QTimer::singleShot(60000, &dialog, [&] {
        leftOpen = true;
        QApplication::closeAllWindows();
    });
    QString fault;
    ModalAnswerer answerer;
    answerer.answerWith([&](QWidget *modal) {
        focusNameBox(modal);
        fault = FileDialogAnswer::choose(modal, path);
    });
    const int result = dialog.exec();

    QVERIFY(answerer.answered());
    QVERIFY(!leftOpen);
    QCOMPARE(result, int(QDialog::Rejected));
    QVERIFY2(fault.contains(QStringLiteral("still open")) && fault.contains(path) && fault.contains(shown),
             qPrintable(fault));
}

QTEST_MAIN(TestFileDialogAnswer)
#include "tst_filedialoganswer.moc"
