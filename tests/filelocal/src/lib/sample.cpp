// The checker's cases: it reports exactly the lines that end in "flagged".

#include "lib/sample.h"

#include <QTimer>

namespace {
namespace sample {

constexpr int kLimit = 4;

struct Row
{
    int port = 0;
    static int rows;
};

int helper(int value)
{
    static int calls = 0;
    return value + ++calls;
}

class Relay : public QObject
{
    Q_OBJECT

public:
    explicit Relay(QObject *parent = nullptr) : QObject(parent), m_timer{new QTimer(this)} {}

signals:
    void relayed(int value);

private:
    QTimer *m_timer;
};

} // namespace sample
} // namespace

// The named form, for a type that a type of the header holds.
namespace sample {
enum class Step { Load, Save };
} // namespace sample

namespace {

int strayHelper() { return 1; } // flagged
enum { StrayValue = 2 }; // flagged

namespace sample_other {
int misnamed = 0; // flagged
} // namespace sample_other

} // namespace

static int strayCounter = 3; // flagged
static void strayFunction() {} // flagged
constexpr int kStrayLimit = 5; // flagged
struct StrayRow { int port; }; // flagged
using StrayAlias = int; // flagged
typedef int StrayTypedef; // flagged
using namespace sample; // flagged

struct Sample::Cache
{
    sample::Step step = sample::Step::Load;
};

struct SampleSteps
{
    static int first() { return 1; }
};

class SampleWorker : public QObject
{
    Q_OBJECT

public:
    static int made;
};

int SampleWorker::made = 0;

const int Sample::kDefault = 7;

int Sample::count() const
{
    static int calls = 0;
    auto twice = [](int value) { return 2 * value; };
    struct Local
    {
        int value;
    };
    const Local local{sample::kLimit};
    return twice(sample::helper(calls++) + local.value);
}

int sampleFunction(int value)
{
    return value + sample::Row{}.port;
}

// A name a header declares only as a member, in a comment, in a string or in
// a namespace is not declared here: a second source of the batch with the
// same helper would make an overload of it.
int count(int value) { return value + 1; } // flagged
int sampleHint() { return 1; } // flagged
const char *sampleQuoted = "quoted"; // flagged
int frameLength(int payload, int header) { return payload + header; } // flagged
[[maybe_unused]] static int strayUnused = 0; // flagged
typedef struct { int port; } StrayRecord; // flagged

// A static overload of a function a header declares is a helper all the
// same: its name is declared, but this overload is file-local.
static int sampleFunction(const char *text) { return text ? 1 : 0; } // flagged

namespace sampleframe {
int frameLength(int payload)
{
    return payload + 2;
}
} // namespace sampleframe

bool sampleSame(const Sample &a, const Sample &b)
{
    return a.count() == b.count();
}

enum class SampleMode : int { Idle, Busy };

int sampleTotal()
{
    return 0;
}

template <typename T>
T sampleClamp(T value)
{
    return value;
}

// Specialisations of templates declared elsewhere declare no name.
template <>
int sampleClamp<int>(int value)
{
    return value < 0 ? 0 : value;
}

namespace std {
template <>
struct hash<Sample>
{
    size_t operator()(const Sample &sample) const noexcept { return size_t(sample.count()); }
};
} // namespace std
