#include "protocol/cprotocolcodec.h"

namespace {
namespace cprotocolcodec {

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

} // namespace cprotocolcodec
} // namespace

CProtocolCodec::CProtocolCodec()
{
    for (const cprotocolcodec::ModelPortCount &row : cprotocolcodec::kModelPortCounts)
        m_mapModelPortCount.insert(QString::fromLatin1(row.model), row.portCount);
}

CProtocolCodec::~CProtocolCodec() = default;
