// Hands the result of eigener_rahmen, declared here without a header, to the system as exit
// status.
int eigener_rahmen();

int main()
{
    return eigener_rahmen();
}
