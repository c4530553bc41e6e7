#pragma once
// The two dialogs that name a new output group (from the selected cells, or
// from a merge). Both propose the next free number after the highest one
// found in the group names that hold the word "Group", and accept only a
// non-empty name that no group has yet (exact, case-sensitive, untrimmed).
// The texts of each dialog are one row of a table, translated in the
// dialog's own context.

#include "plans/cbasedlgrenameframe.h"

#include <QString>
#include <QStringList>

// The names of the project's groups, in tree order.
QStringList outputGroupNames();

class CDlgGroupNameBase : public CBaseDlgReNameFrame
{
    Q_OBJECT
public:
    struct Texts
    {
        const char *context;
        const char *title;
        const char *label;
        const char *initialName;
        const char *ok;
        const char *nameFormat;   // the proposal, %1 the number
        const char *emptyName;
        const char *duplicate;
        int titleWidth;           // 0: the title's own width
    };

    // The number the proposal carries for these names: one more than the
    // highest number found after "(" in a name that holds word; -1 when no
    // name holds word.
    static int nextGroupNumber(const QStringList &names, const QString &word);

    QString m_strName;   // the name field's text at the last OK

public slots:
    void sl_ok();
    void sl_ok_press();
    void sl_close_press();

protected:
    CDlgGroupNameBase(const Texts &texts, QWidget *parent);

private:
    QString text(const char *source) const;
    void initDefaultName();
    void inform(const char *title, const char *message);

    const Texts &m_texts;
};
