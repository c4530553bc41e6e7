#pragma once
// The rows of the programmable buttons in the project (table CProgrammable).
// A tab row holds only its author and tab name; a button row also holds the
// button's name, its code and its date. Tabs, names and codes are compared
// exactly. Every write is one transaction of its own and reports whether it
// was stored; reads report whether they ran.

#include <QList>
#include <QString>
#include <QVariant>

struct ProgrammableButtonRow
{
    QString buttonName;   // empty for a tab row
    bool isTabRow = false;
    QString tab;
};

struct ProgrammableTableRow
{
    QString buttonName;
    QString code;
    QString tab;
    QString author;
    QString date;
};

class CProgrammableStore
{
public:
    explicit CProgrammableStore(const QString &projectFile) : m_file(projectFile) {}

    // Every row, by tab name (character codes), then in the order written.
    bool readButtons(QList<ProgrammableButtonRow> &rows) const;
    // The rows of one tab whose author is a user of the project, in the order written.
    bool readTable(const QString &tab, QList<ProgrammableTableRow> &rows) const;
    // How many rows carry the name in the tab, or the code in any tab; -1 when the read failed.
    int countNameInTab(const QString &name, const QString &tab) const;
    int countCode(const QString &code) const;
    // The code of the button (the last row written when there are several);
    // empty when there is none. False when the read failed.
    bool codeOf(const QString &name, const QString &tab, QString &code) const;

    bool insertTab(int userId, const QString &tab) const;
    bool renameTab(const QString &from, const QString &to) const;
    // The tab row and every button of the tab, whoever added them.
    bool deleteTab(const QString &tab) const;
    bool insertButton(const QString &name, const QString &code, int userId, const QString &date,
                      const QString &tab) const;
    // Rewrites name, code and tab of the button oldName of oldTab; author and date stay.
    bool updateButton(const QString &oldTab, const QString &oldName, const QString &name,
                      const QString &code, const QString &tab) const;
    bool deleteButton(const QString &name, const QString &tab) const;

private:
    bool write(const QString &statement, const QList<QVariant> &values) const;
    int count(const QString &statement, const QList<QVariant> &values) const;

    QString m_file;
};
