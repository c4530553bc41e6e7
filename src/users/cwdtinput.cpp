/*
 * Input port tile with a 100-pixel name label; a click on its picture flips its selection.
 */
#include "users/cwdtinput.h"

#include <QPushButton>

CWdtInput::CWdtInput(QWidget *parent)
    : CWdtPortTile({100, ":/images/limit/08.png", ":/images/limit/08-.png"}, parent)
{
    connect(picture(), &QPushButton::clicked, this, &CWdtInput::sl_ChangePicture);
}

void CWdtInput::sl_ChangePicture()
{
    toggle();
}
