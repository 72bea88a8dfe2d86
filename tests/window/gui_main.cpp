// tessavorn_add_test() takes the shared test entry point from the directory
// it is called in; this hands it the one in tests/.
#include "../gui_main.cpp"
