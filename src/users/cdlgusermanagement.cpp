#include "users/cdlgusermanagement.h"

CDlgUserManagement::CDlgUserManagement(QWidget *parent) : QDialog(parent) {}
