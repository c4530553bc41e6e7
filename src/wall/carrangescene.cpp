/*
 * Base scene whose three mouse handlers only forward to QGraphicsScene, so a derived scene that
 * overrides one can call it for the default handling.
 */
#include "wall/carrangescene.h"

CArrangeScene::CArrangeScene(QObject *parent)
    : QGraphicsScene(parent)
{
}

CArrangeScene::~CArrangeScene() = default;

void CArrangeScene::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsScene::mousePressEvent(event);
}

void CArrangeScene::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsScene::mouseMoveEvent(event);
}

void CArrangeScene::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsScene::mouseReleaseEvent(event);
}
