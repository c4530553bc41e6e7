#include "plans/cdlgpoll.h"

CDlgPoll::CDlgPoll(QWidget *parent) : QDialog(parent) {}
