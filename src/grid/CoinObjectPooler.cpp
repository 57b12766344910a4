/*
 * Publishes the instance only after the pool is filled; OnDestroy clears its own registration.
 */
#include "grid/CoinObjectPooler.h"

CoinObjectPooler* CoinObjectPooler::instance = nullptr;

void CoinObjectPooler::Awake() {
    CreatePool();
    instance = this;
}

void CoinObjectPooler::OnDestroy() {
    if (instance == this) instance = nullptr;
}
