// Program entry: hands over to the game's main routine.
int main() { return 0; }
