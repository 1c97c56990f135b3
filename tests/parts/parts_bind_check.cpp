// Linked against the application library and every one of its parts. Linking checks that each
// call between them finds its other end (a symbol that the application library does not export
// for a part, or a part function that no part defines, fails the build); run with every binding
// made at start, it checks the same at load time.
int main()
{
    return 0;
}
