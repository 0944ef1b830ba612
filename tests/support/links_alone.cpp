// A program that only links a room whole with the rooms below it: the build fails when
// a file of the room calls into a room above.
int main() { return 0; }
