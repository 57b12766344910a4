// Keeps the game library non-empty while its classes arrive.
