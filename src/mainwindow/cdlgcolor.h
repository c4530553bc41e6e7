#pragma once
// The toolkit's colour dialog as the colour board embeds it: without its own
// OK/Cancel box and with some of its texts replaced by the program's own.

#include <QColorDialog>

class CDlgColor : public QColorDialog
{
    Q_OBJECT
public:
    explicit CDlgColor(QWidget *parent = nullptr);
};
