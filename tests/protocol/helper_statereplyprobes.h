#pragma once
// The caption, splice, device-state and port-report parsers behind the call
// shape of helper_replyprobes.h. A parser with several outputs shows them
// joined by '|', in the order of its arguments; a list joined by ','.

#include "helper_replyprobes.h"

#include <QString>
#include <QVector>

// What a probe shows when the parser left every output as it was.
extern const QString kOutputsUnchanged;

const QVector<ReplyProbe> &stateReplyProbes();
