/*
 * Proposes and checks names for new output groups. The constructor fills every text from the Texts
 * row, translated in that row's context. initDefaultName then replaces the initial name with the
 * next numbered proposal when any existing name holds the translated word "Group". sl_ok checks
 * the field against outputGroupNames and accepts only a new, non-empty name.
 */
#include "matrix/cdlggroupnamebase.h"

#include "app/cdlginputormessage.h"
#include "app/csaveoutputgroupitemdata.h"
#include "matrix/csaveoutputgroup.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidgetItem>

#include <algorithm>

QStringList outputGroupNames()
{
    QStringList names;
    if (!g_pSaveOutputGroup)
        return names;
    // The list is copied; null entries are skipped, and with no group store the result is empty.
    const QList<QTreeWidgetItem *> items = g_pSaveOutputGroup->m_listGroupItem;
    for (const QTreeWidgetItem *item : items) {
        if (item)
            names << item->text(0);
    }
    return names;
}

// Example: names Group(3), Group(10) and Other with word Group read 3 and 10, the text after "("
// up to the last character, so the result is 11. A plain Group reads Grou as 0, giving 1. An empty
// list gives -1. The match is case-sensitive.
int CDlgGroupNameBase::nextGroupNumber(const QStringList &names, const QString &word)
{
    int highest = -1;
    for (const QString &name : names) {
        if (!name.contains(word))
            continue;
        // The number between the first "(" and the last character; a name
        // without "(" is read from its start, and text that is no number is 0.
        const int start = name.indexOf(QLatin1Char('(')) + 1;
        const int length = std::max(0, name.size() - 1 - start);
        highest = std::max(highest, name.mid(start, length).toInt());
    }
    return highest < 0 ? -1 : highest + 1;
}

CDlgGroupNameBase::CDlgGroupNameBase(const Texts &texts, QWidget *parent)
    : CBaseDlgReNameFrame(parent), m_texts(texts)
{
    titleLabel()->setText(text(texts.title));
    if (texts.titleWidth > 0)
        setTitleLabelWidth(texts.titleWidth);
    promptLabel()->setText(text(texts.label));
    nameEdit()->setText(texts.initialName ? text(texts.initialName) : QString());
    okButton()->setText(text(texts.ok));
    cancelButton()->setText(text("Cancel"));

    connect(okButton(), &QPushButton::clicked, this, &CDlgGroupNameBase::sl_ok);
    connect(cancelButton(), &QPushButton::clicked, this, &QWidget::close);
    connect(okButton(), &QPushButton::pressed, this, &CDlgGroupNameBase::sl_ok_press);
    connect(cancelButton(), &QPushButton::pressed, this, &CDlgGroupNameBase::sl_close_press);
    connect(closeButton(), &QPushButton::pressed, this, &CDlgGroupNameBase::sl_close_press);

    adjustSize();
    initDefaultName();
}

QString CDlgGroupNameBase::text(const char *source) const
{
    // Fixed sources such as "Cancel", "Warning" and "Group" are also looked up in the row's
    // context.
    return QCoreApplication::translate(m_texts.context, source);
}

void CDlgGroupNameBase::initDefaultName()
{
    const int number = nextGroupNumber(outputGroupNames(), text("Group"));
    if (number >= 0)
        nameEdit()->setText(text(m_texts.nameFormat).arg(number));
}

void CDlgGroupNameBase::sl_ok()
{
    // The field is stored before the checks, so m_strName also holds a refused name.
    m_strName = nameEdit()->text();
    if (m_strName.isEmpty()) {
        inform("Warning", m_texts.emptyName);
        return;
    }
    if (outputGroupNames().contains(m_strName)) {
        inform("Information", m_texts.duplicate);
        return;
    }
    accept();
}

void CDlgGroupNameBase::sl_ok_press()
{
    stopDrag();
}

void CDlgGroupNameBase::sl_close_press()
{
    stopDrag();
}

void CDlgGroupNameBase::inform(const char *title, const char *message)
{
    CDlgInputOrMessage box(CDlgInputOrMessage::Information, text(title), text(message), QString(), this);
    box.exec();
}
