#include "protocol/cprotocolcodec.h"

namespace {

// The device's model number, as its model reply spells it, and its port count.
struct ModelPortCount
{
    const char *model;
    int portCount;
};

const ModelPortCount kModelPortCounts[] = {
    {"800", 8},
    {"1600", 16},
    {"3600", 36},
    {"7200", 72},
    {"14400", 144},
    {"28800", 288},
};

} // namespace

CProtocolCodec::CProtocolCodec()
{
    for (const ModelPortCount &row : kModelPortCounts)
        m_mapModelPortCount.insert(QString::fromLatin1(row.model), row.portCount);
}

CProtocolCodec::~CProtocolCodec() = default;
