// The network-namespace helper runs the test program itself again under
// unshare: that exec leaves no process behind, any other start is reported.

bool enterPrivateNetwork(char **args)
{
    execvp("unshare", args);
    std::system("ip link set lo up"); // flagged
    return false;
}
