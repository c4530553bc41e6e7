#pragma once
// An input port tile of the rights dialog (arrow down).

#include "users/cwdtporttile.h"

class CWdtInput : public CWdtPortTile
{
    Q_OBJECT
public:
    explicit CWdtInput(QWidget *parent = nullptr);

public slots:
    void sl_ChangePicture();
};
