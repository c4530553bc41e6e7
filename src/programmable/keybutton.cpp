/*
 * A push button which, once connectClicked() runs, emits keyClicked with its caption.
 */
#include "programmable/keybutton.h"

keyButton::keyButton(QWidget *parent) : QPushButton(parent) {}

void keyButton::connectClicked()
{
    // The unique connection keeps repeated calls from emitting twice per click.
    connect(this, &QPushButton::clicked, this, &keyButton::on_clicked, Qt::UniqueConnection);
}

void keyButton::on_clicked()
{
    emit keyClicked(text());
}
