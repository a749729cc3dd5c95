// One deliberate warning of the tree's own flags (-Wextra's unused
// parameter): with warnings as errors, the build must refuse this file.
// Only the test warnings_fail_build builds it.
int warningProbe(int unusedParameter)
{
    return 0;
}
