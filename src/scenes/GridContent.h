#pragma once

struct MainGameRefs;

// The grid's part of the main scene: block, diamond, effect and coin-label templates, the grid
// with its two block pools, the pools of blocks, labels and shell effects, the pool manager, the block sprite loader,
// the boss / bonus banner and the progress bar.
//
// Templates registered (resource paths):
//   "Prefabs/Enemy/NormalEnemy", "Prefabs/Enemy/TopEnemy"   blocks (NormalEnemy, Rigidbody2D, box)
//   "Prefabs/Diamond"                                        diamond carried by a block
//   "Prefabs/Particles/normal_particle", ".../static_particle", ".../bonus_particle"
//   "Prefabs/CoinText"                                       floating coin / damage label
void RegisterGridTemplates();

// Creates the grid objects under refs.world (pools under refs.pools) and fills refs.grid,
// refs.dynamicGrid, refs.pools, refs.canvasBossFightObject and refs.canvasBossFight.
void BuildGridContent(MainGameRefs& refs);
