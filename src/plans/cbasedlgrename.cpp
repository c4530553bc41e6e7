/*
 * Wires the rename frame's buttons to the result. OK goes to the subclass's sl_Ok, while Cancel
 * and the close button clear the result and close. A press on any of these buttons calls stopDrag
 * before its click arrives.
 */
#include "plans/cbasedlgrename.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CBaseDlgReName::CBaseDlgReName(QWidget *parent) : CBaseDlgReNameFrame(parent)
{
    titleLabel()->setText(tr("Rename"));
    promptLabel()->setText(tr("NewName"));
    okButton()->setText(tr("Yes"));
    cancelButton()->setText(tr("Cancel"));

    connect(okButton(), &QPushButton::clicked, this, &CBaseDlgReName::sl_Ok);
    connect(cancelButton(), &QPushButton::clicked, this, &CBaseDlgReName::sl_Cancel);
    connect(closeButton(), &QPushButton::clicked, this, &CBaseDlgReName::sl_Cancel);
    connect(okButton(), &QPushButton::pressed, this, &CBaseDlgReName::sl_Ok_Press);
    connect(cancelButton(), &QPushButton::pressed, this, &CBaseDlgReName::sl_Cancel_Press);
    connect(closeButton(), &QPushButton::pressed, this, &CBaseDlgReName::sl_Cancel_Press);
}

void CBaseDlgReName::setTitle(const QString &text)
{
    titleLabel()->setText(text);
}

void CBaseDlgReName::setName(const QString &text)
{
    if (text.isEmpty())
        return;
    nameEdit()->setText(text);
    m_strOldName = text;
}

void CBaseDlgReName::setLabelText(const QString &text)
{
    if (!text.isEmpty())
        promptLabel()->setText(text);
}

void CBaseDlgReName::sl_Cancel()
{
    // Clearing matters when the same dialog runs again: otherwise an earlier accepted name would
    // still be read as the answer.
    m_strNewName.clear();
    close();
}

void CBaseDlgReName::sl_Ok_Press()
{
    stopDrag();
}

void CBaseDlgReName::sl_Cancel_Press()
{
    stopDrag();
}

QString CBaseDlgReName::typedName() const
{
    return nameEdit()->text();
}

void CBaseDlgReName::acceptName(const QString &name)
{
    m_strNewName = name;
    // Closing a modal dialog ends its exec(), after which the opener reads newName().
    close();
}
