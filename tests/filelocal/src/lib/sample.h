// The header of the checker's cases: what it declares is not file-local.
#pragma once

#include <QObject>

// sampleHint() is a word of a comment: it declares nothing.

class Sample
{
public:
    int count() const;
    static const int kDefault;

private:
    struct Cache;
    friend struct SampleSteps;
    friend bool sampleSame(const Sample &a, const Sample &b);
};

class SampleWorker;
enum class SampleMode : int;

int sampleFunction(int value);
void sampleLog(const char *text = "sampleQuoted");
[[nodiscard]] int sampleTotal();

template <typename T>
T sampleClamp(T value);

namespace sampleframe {
int frameLength(int payload);
} // namespace sampleframe
