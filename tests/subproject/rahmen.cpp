// Always yields 0, so main, which returns this value, reports success.
int eigener_rahmen()
{
    return 0;
}
