#pragma once
// Asks for one new name. The opener builds it on its stack, sets the title
// and the current name, runs exec() and reads newName(): empty means that the
// operator gave up (Cancel, the close button, Escape), anything else is the
// accepted name, which the opener applies itself. Each subclass decides in
// sl_Ok which names it accepts; a refused name leaves the dialog open.

#include "plans/cbasedlgrenameframe.h"

#include <QString>

class CBaseDlgReName : public CBaseDlgReNameFrame
{
    Q_OBJECT
public:
    explicit CBaseDlgReName(QWidget *parent = nullptr);

    void setTitle(const QString &text);
    // A non-empty name goes into the field and becomes the old name; an
    // empty one changes nothing.
    void setName(const QString &text);
    // A non-empty text replaces the prompt.
    void setLabelText(const QString &text);
    QString newName() const { return m_strNewName; }

public slots:
    virtual void sl_Ok() = 0;
    void sl_Cancel();
    void sl_Ok_Press();
    void sl_Cancel_Press();

protected:
    // The field's text exactly as typed (no trimming).
    QString typedName() const;
    // Takes name as the result and closes the dialog.
    void acceptName(const QString &name);

    QString m_strOldName;

private:
    QString m_strNewName;
};
