#pragma once
// An output port tile of the rights dialog (arrow up).

#include "users/cwdtporttile.h"

class CWdtOutput : public CWdtPortTile
{
    Q_OBJECT
public:
    explicit CWdtOutput(QWidget *parent = nullptr);

public slots:
    void sl_ChangeStyle();
};
