// pimbr.exe, the address book (Pimbrel).
int main()
{
    return 0;
}
