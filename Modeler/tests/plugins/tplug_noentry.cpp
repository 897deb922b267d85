/* A library without the registration entry. */
extern "C" __attribute__((visibility("default"))) int TplugNoEntryMarker()
{
    return 1;
}
