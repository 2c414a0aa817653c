/*
 * Runs two process setups, then the tool; its status is main's result.
 */
#include "file/file.h"
#include "file/programma.h"
#include "strumento/strumento.h"

int main(int argc, char** argv) {
  gara::ignora_segnale_limite_file();
  gara::memoria_in_pagine_grandi();
  return gara::strumento::esegui(argc, argv);
}
