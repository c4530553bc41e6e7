/*
 * Moves the test into a network namespace of its own by running itself again under unshare -n. An
 * environment variable carries the outer namespace, so the second run can check that it moved. It
 * then brings up loopback with a multicast route.
 */
#include "helper_netns.h"
#include "helperprocess.h"

#include <QByteArray>
#include <QStringList>

#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

// Holds the namespace the test was started in, so the interface set-up never
// runs there.
const char kNamespaceMarker[] = "CORVEXA_TEST_OUTER_NETNS";

QByteArray currentNetworkNamespace()
{
    char link[128] = {};
    // readlink adds no NUL, so only the n bytes returned are kept; an error gives an empty array.
    const ssize_t n = readlink("/proc/self/ns/net", link, sizeof(link) - 1);
    return n > 0 ? QByteArray(link, int(n)) : QByteArray();
}

} // namespace

bool enterPrivateNetwork(int argc, char **argv)
{
    const QByteArray outer = qgetenv(kNamespaceMarker);
    if (outer.isEmpty()) {
        // The variable survives execvp, so the re-run sees it set and takes the other branch.
        qputenv(kNamespaceMarker, currentNetworkNamespace());
        std::vector<char *> args{const_cast<char *>("unshare"), const_cast<char *>("-n"),
                                 const_cast<char *>("--")};
        for (int i = 0; i < argc; ++i)
            args.push_back(argv[i]);
        args.push_back(nullptr);
        execvp("unshare", args.data());
        // Reached only when execvp failed.
        std::perror("unshare");
        return false;
    }
    // Finding the same namespace means unshare made none, so set-up here would change the outer
    // one.
    if (outer == currentNetworkNamespace()) {
        std::fprintf(stderr, "not in a network namespace of its own, refusing to set one up\n");
        return false;
    }
    return true;
}

bool setUpLoopback()
{
    // The second command runs only once lo is up, and its route covers the IPv4 multicast range.
    return HelperProcess::execute(QStringLiteral("ip"), {"link", "set", "lo", "up"}) == 0
           && HelperProcess::execute(QStringLiteral("ip"),
                                {"route", "add", "224.0.0.0/4", "dev", "lo"}) == 0;
}
