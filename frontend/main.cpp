// Placeholder entry until the main loop is written.
int main() { return 0; }
