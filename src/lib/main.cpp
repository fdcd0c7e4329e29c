/*
 * The entry point hands the whole process to run_app, which never returns.
 */
#include "lib/run_app.h"

int main() { tessaline::run_app(); }
