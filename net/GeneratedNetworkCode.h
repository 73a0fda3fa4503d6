#pragma once
// Fills the wire writer and reader table with every type of the game, once per process, before any
// connection is made. Each game record family adds its types to InitReadWriters.
struct GeneratedNetworkCode {
  // Idempotent: the table is filled on the first call only.
  static void InitReadWriters();
};
