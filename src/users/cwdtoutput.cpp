/*
 * Output port tile with an 80-pixel name label; a click on its picture flips its selection.
 */
#include "users/cwdtoutput.h"

#include <QPushButton>

CWdtOutput::CWdtOutput(QWidget *parent)
    : CWdtPortTile({80, ":/images/limit/09.png", ":/images/limit/09-.png"}, parent)
{
    connect(picture(), &QPushButton::clicked, this, &CWdtOutput::sl_ChangeStyle);
}

void CWdtOutput::sl_ChangeStyle()
{
    toggle();
}
