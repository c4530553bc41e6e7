/*
 * Defines the window manager base's constructor, which hands parent to QObject, and its default
 * destructor.
 */
#include "app/citemopenwindowmgrbase.h"

CItemOpenWindowMgrBase::CItemOpenWindowMgrBase(QObject *parent)
    : QObject(parent)
{
}

CItemOpenWindowMgrBase::~CItemOpenWindowMgrBase() = default;
