#pragma once
// The function-extension table: one row per file in the folder "Exe" of the
// program folder (number, name, "Apply"); "Apply" starts that file as a
// program of its own. The folder is read once, when the table is built.

#include <QString>
#include <QTableWidget>

class CTableWdtFuncExtend : public QTableWidget
{
    Q_OBJECT
public:
    explicit CTableWdtFuncExtend(QWidget *parent = nullptr);

    void setupColumns();
    void loadProgramFiles();
    void addProgramRow(const QString &fileName);

    // The folder whose files the rows name ("/" separators, trailing "/");
    // empty when the program folder is not known.
    QString programFolder() const { return m_strProgramFolder; }

public slots:
    void sl_CellClicked(int nRow, int nColumn);

private:
    QString m_strProgramFolder;
    int m_nRowCount = 0;
};
