#include "libs/saves/item_tables.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>

namespace saves {
namespace {

// The widths of the game's item stat table (ItemStatCost): Save Bits, Save Param Bits and
// CSvBits (the width in the character's own stat block), by stat id. A zero Save Bits means
// the stat is never stored on an item. These are the widths of save version 105.
constexpr StatWidths kStats[] = {
    {8, 0, 10}, // 0 strength
    {7, 0, 10}, // 1 energy
    {7, 0, 10}, // 2 dexterity
    {7, 0, 10}, // 3 vitality
    {0, 0, 10}, // 4 statpts
    {0, 0, 8}, // 5 newskills
    {0, 0, 21}, // 6 hitpoints
    {9, 0, 21}, // 7 maxhp
    {0, 0, 21}, // 8 mana
    {8, 0, 21}, // 9 maxmana
    {0, 0, 21}, // 10 stamina
    {8, 0, 21}, // 11 maxstamina
    {0, 0, 7}, // 12 level
    {0, 0, 32}, // 13 experience
    {0, 0, 25}, // 14 gold
    {0, 0, 25}, // 15 goldbank
    {9, 0, 0}, // 16 item_armor_percent
    {9, 0, 0}, // 17 item_maxdamage_percent
    {9, 0, 0}, // 18 item_mindamage_percent
    {10, 0, 0}, // 19 tohit
    {6, 0, 0}, // 20 toblock
    {6, 0, 0}, // 21 mindamage
    {7, 0, 0}, // 22 maxdamage
    {6, 0, 0}, // 23 secondary_mindamage
    {7, 0, 0}, // 24 secondary_maxdamage
    {8, 0, 0}, // 25 damagepercent
    {8, 0, 0}, // 26 manarecovery
    {8, 0, 0}, // 27 manarecoverybonus
    {8, 0, 0}, // 28 staminarecoverybonus
    {0, 0, 0}, // 29 lastexp
    {0, 0, 0}, // 30 nextexp
    {11, 0, 0}, // 31 armorclass
    {9, 0, 0}, // 32 armorclass_vs_missile
    {8, 0, 0}, // 33 armorclass_vs_hth
    {6, 0, 0}, // 34 normal_damage_reduction
    {6, 0, 0}, // 35 magic_damage_reduction
    {9, 0, 0}, // 36 damageresist
    {9, 0, 0}, // 37 magicresist
    {5, 0, 0}, // 38 maxmagicresist
    {9, 0, 0}, // 39 fireresist
    {5, 0, 0}, // 40 maxfireresist
    {9, 0, 0}, // 41 lightresist
    {5, 0, 0}, // 42 maxlightresist
    {9, 0, 0}, // 43 coldresist
    {5, 0, 0}, // 44 maxcoldresist
    {9, 0, 0}, // 45 poisonresist
    {5, 0, 0}, // 46 maxpoisonresist
    {0, 0, 0}, // 47 damageaura
    {8, 0, 0}, // 48 firemindam
    {9, 0, 0}, // 49 firemaxdam
    {6, 0, 0}, // 50 lightmindam
    {10, 0, 0}, // 51 lightmaxdam
    {8, 0, 0}, // 52 magicmindam
    {9, 0, 0}, // 53 magicmaxdam
    {8, 0, 0}, // 54 coldmindam
    {9, 0, 0}, // 55 coldmaxdam
    {8, 0, 0}, // 56 coldlength
    {10, 0, 0}, // 57 poisonmindam
    {10, 0, 0}, // 58 poisonmaxdam
    {9, 0, 0}, // 59 poisonlength
    {7, 0, 0}, // 60 lifedrainmindam
    {0, 0, 0}, // 61 lifedrainmaxdam
    {7, 0, 0}, // 62 manadrainmindam
    {0, 0, 0}, // 63 manadrainmaxdam
    {0, 0, 0}, // 64 stamdrainmindam
    {0, 0, 0}, // 65 stamdrainmaxdam
    {0, 0, 0}, // 66 stunlength
    {7, 0, 0}, // 67 velocitypercent
    {7, 0, 0}, // 68 attackrate
    {0, 0, 0}, // 69 other_animrate
    {0, 0, 0}, // 70 quantity
    {8, 0, 0}, // 71 value
    {9, 0, 0}, // 72 durability
    {8, 0, 0}, // 73 maxdurability
    {6, 0, 0}, // 74 hpregen
    {7, 0, 0}, // 75 item_maxdurability_percent
    {6, 0, 0}, // 76 item_maxhp_percent
    {6, 0, 0}, // 77 item_maxmana_percent
    {7, 0, 0}, // 78 item_attackertakesdamage
    {9, 0, 0}, // 79 item_goldbonus
    {8, 0, 0}, // 80 item_magicbonus
    {7, 0, 0}, // 81 item_knockback
    {9, 0, 0}, // 82 item_timeduration
    {3, 3, 0}, // 83 item_addclassskills
    {0, 0, 0}, // 84 unsentparam1
    {9, 0, 0}, // 85 item_addexperience
    {7, 0, 0}, // 86 item_healafterkill
    {7, 0, 0}, // 87 item_reducedprices
    {1, 0, 0}, // 88 item_doubleherbduration
    {4, 0, 0}, // 89 item_lightradius
    {24, 0, 0}, // 90 item_lightcolor
    {8, 0, 0}, // 91 item_req_percent
    {7, 0, 0}, // 92 item_levelreq
    {7, 0, 0}, // 93 item_fasterattackrate
    {7, 0, 0}, // 94 item_levelreqpct
    {0, 0, 0}, // 95 lastblockframe
    {7, 0, 0}, // 96 item_fastermovevelocity
    {6, 9, 0}, // 97 item_nonclassskill
    {1, 8, 0}, // 98 state
    {7, 0, 0}, // 99 item_fastergethitrate
    {0, 0, 0}, // 100 monster_playercount
    {0, 0, 0}, // 101 skill_poison_override_length
    {7, 0, 0}, // 102 item_fasterblockrate
    {0, 0, 0}, // 103 skill_bypass_undead
    {0, 0, 0}, // 104 skill_bypass_demons
    {7, 0, 0}, // 105 item_fastercastrate
    {0, 0, 0}, // 106 skill_bypass_beasts
    {3, 9, 0}, // 107 item_singleskill
    {1, 0, 0}, // 108 item_restinpeace
    {9, 0, 0}, // 109 curse_resistance
    {8, 0, 0}, // 110 item_poisonlengthresist
    {9, 0, 0}, // 111 item_normaldamage
    {7, 0, 0}, // 112 item_howl
    {7, 0, 0}, // 113 item_stupidity
    {6, 0, 0}, // 114 item_damagetomana
    {1, 0, 0}, // 115 item_ignoretargetac
    {7, 0, 0}, // 116 item_fractionaltargetac
    {7, 0, 0}, // 117 item_preventheal
    {1, 0, 0}, // 118 item_halffreezeduration
    {9, 0, 0}, // 119 item_tohit_percent
    {7, 0, 0}, // 120 item_damagetargetac
    {9, 0, 0}, // 121 item_demondamage_percent
    {9, 0, 0}, // 122 item_undeaddamage_percent
    {10, 0, 0}, // 123 item_demon_tohit
    {10, 0, 0}, // 124 item_undead_tohit
    {1, 0, 0}, // 125 item_throwable
    {3, 3, 0}, // 126 item_elemskill
    {3, 0, 0}, // 127 item_allskills
    {5, 0, 0}, // 128 item_attackertakeslightdamage
    {0, 0, 0}, // 129 ironmaiden_level
    {0, 0, 0}, // 130 lifetap_level
    {0, 0, 0}, // 131 thorns_percent
    {0, 0, 0}, // 132 bonearmor
    {0, 0, 0}, // 133 bonearmormax
    {5, 0, 0}, // 134 item_freeze
    {7, 0, 0}, // 135 item_openwounds
    {7, 0, 0}, // 136 item_crushingblow
    {7, 0, 0}, // 137 item_kickdamage
    {7, 0, 0}, // 138 item_manaafterkill
    {7, 0, 0}, // 139 item_healafterdemonkill
    {7, 0, 0}, // 140 item_extrablood
    {7, 0, 0}, // 141 item_deadlystrike
    {7, 0, 0}, // 142 item_absorbfire_percent
    {7, 0, 0}, // 143 item_absorbfire
    {7, 0, 0}, // 144 item_absorblight_percent
    {7, 0, 0}, // 145 item_absorblight
    {7, 0, 0}, // 146 item_absorbmagic_percent
    {7, 0, 0}, // 147 item_absorbmagic
    {7, 0, 0}, // 148 item_absorbcold_percent
    {7, 0, 0}, // 149 item_absorbcold
    {7, 0, 0}, // 150 item_slow
    {5, 9, 0}, // 151 item_aura
    {1, 0, 0}, // 152 item_indesctructible
    {1, 0, 0}, // 153 item_cannotbefrozen
    {7, 0, 0}, // 154 item_staminadrainpct
    {7, 10, 0}, // 155 item_reanimate
    {7, 0, 0}, // 156 item_pierce
    {7, 0, 0}, // 157 item_magicarrow
    {7, 0, 0}, // 158 item_explosivearrow
    {6, 0, 0}, // 159 item_throw_mindamage
    {7, 0, 0}, // 160 item_throw_maxdamage
    {0, 0, 0}, // 161 skill_handofathena
    {0, 0, 0}, // 162 skill_staminapercent
    {0, 0, 0}, // 163 skill_passive_staminapercent
    {0, 0, 0}, // 164 skill_concentration
    {0, 0, 0}, // 165 skill_enchant
    {0, 0, 0}, // 166 skill_pierce
    {0, 0, 0}, // 167 skill_conviction
    {0, 0, 0}, // 168 skill_chillingarmor
    {0, 0, 0}, // 169 skill_frenzy
    {0, 0, 0}, // 170 skill_decrepify
    {0, 0, 0}, // 171 skill_armor_percent
    {0, 0, 0}, // 172 alignment
    {0, 0, 0}, // 173 target0
    {0, 0, 0}, // 174 target1
    {0, 0, 0}, // 175 goldlost
    {0, 0, 0}, // 176 conversion_level
    {0, 0, 0}, // 177 conversion_maxhp
    {0, 0, 0}, // 178 unit_dooverlay
    {9, 10, 0}, // 179 attack_vs_montype
    {9, 10, 0}, // 180 damage_vs_montype
    {3, 0, 0}, // 181 fade
    {0, 0, 0}, // 182 armor_override_percent
    {0, 0, 0}, // 183 lasthitreactframe
    {0, 0, 0}, // 184 create_season
    {8, 0, 0}, // 185 bonus_mindamage
    {8, 0, 0}, // 186 bonus_maxdamage
    {10, 0, 0}, // 187 item_pierce_cold_immunity
    {3, 16, 0}, // 188 item_addskill_tab
    {10, 0, 0}, // 189 item_pierce_fire_immunity
    {10, 0, 0}, // 190 item_pierce_light_immunity
    {10, 0, 0}, // 191 item_pierce_poison_immunity
    {10, 0, 0}, // 192 item_pierce_damage_immunity
    {10, 0, 0}, // 193 item_pierce_magic_immunity
    {4, 0, 0}, // 194 item_numsockets
    {7, 16, 0}, // 195 item_skillonattack
    {7, 16, 0}, // 196 item_skillonkill
    {7, 16, 0}, // 197 item_skillondeath
    {7, 16, 0}, // 198 item_skillonhit
    {7, 16, 0}, // 199 item_skillonlevelup
    {7, 0, 0}, // 200 item_charge_noconsume
    {7, 16, 0}, // 201 item_skillongethit
    {0, 0, 0}, // 202 modifierlist_castid
    {0, 0, 0}, // 203 passive_mastery_item_req_percent
    {16, 16, 0}, // 204 item_charged_skill
    {7, 0, 0}, // 205 item_noconsume
    {8, 0, 0}, // 206 passive_mastery_noconsume
    {8, 0, 0}, // 207 passive_mastery_replenish_oncrit
    {0, 0, 0}, // 208 missile_thorns_percent
    {0, 0, 0}, // 209 passive_mastery_item_level_req_percent
    {0, 0, 0}, // 210 ua_escalation
    {0, 0, 0}, // 211 ua_defeated
    {0, 0, 0}, // 212 
    {8, 0, 0}, // 213 passive_mastery_gethit_rate
    {6, 0, 0}, // 214 item_armor_perlevel
    {6, 0, 0}, // 215 item_armorpercent_perlevel
    {6, 0, 0}, // 216 item_hp_perlevel
    {6, 0, 0}, // 217 item_mana_perlevel
    {6, 0, 0}, // 218 item_maxdamage_perlevel
    {6, 0, 0}, // 219 item_maxdamage_percent_perlevel
    {6, 0, 0}, // 220 item_strength_perlevel
    {6, 0, 0}, // 221 item_dexterity_perlevel
    {6, 0, 0}, // 222 item_energy_perlevel
    {6, 0, 0}, // 223 item_vitality_perlevel
    {6, 0, 0}, // 224 item_tohit_perlevel
    {6, 0, 0}, // 225 item_tohitpercent_perlevel
    {6, 0, 0}, // 226 item_cold_damagemax_perlevel
    {6, 0, 0}, // 227 item_fire_damagemax_perlevel
    {6, 0, 0}, // 228 item_ltng_damagemax_perlevel
    {6, 0, 0}, // 229 item_pois_damagemax_perlevel
    {6, 0, 0}, // 230 item_resist_cold_perlevel
    {6, 0, 0}, // 231 item_resist_fire_perlevel
    {6, 0, 0}, // 232 item_resist_ltng_perlevel
    {6, 0, 0}, // 233 item_resist_pois_perlevel
    {6, 0, 0}, // 234 item_absorb_cold_perlevel
    {6, 0, 0}, // 235 item_absorb_fire_perlevel
    {6, 0, 0}, // 236 item_absorb_ltng_perlevel
    {6, 0, 0}, // 237 item_absorb_pois_perlevel
    {5, 0, 0}, // 238 item_thorns_perlevel
    {6, 0, 0}, // 239 item_find_gold_perlevel
    {6, 0, 0}, // 240 item_find_magic_perlevel
    {6, 0, 0}, // 241 item_regenstamina_perlevel
    {6, 0, 0}, // 242 item_stamina_perlevel
    {6, 0, 0}, // 243 item_damage_demon_perlevel
    {6, 0, 0}, // 244 item_damage_undead_perlevel
    {6, 0, 0}, // 245 item_tohit_demon_perlevel
    {6, 0, 0}, // 246 item_tohit_undead_perlevel
    {6, 0, 0}, // 247 item_crushingblow_perlevel
    {6, 0, 0}, // 248 item_openwounds_perlevel
    {6, 0, 0}, // 249 item_kick_damage_perlevel
    {6, 0, 0}, // 250 item_deadlystrike_perlevel
    {0, 0, 0}, // 251 item_find_gems_perlevel
    {6, 0, 0}, // 252 item_replenish_durability
    {6, 0, 0}, // 253 item_replenish_quantity
    {8, 0, 0}, // 254 item_extra_stack
    {0, 0, 0}, // 255 item_find_item
    {0, 0, 0}, // 256 item_slash_damage
    {0, 0, 0}, // 257 item_slash_damage_percent
    {0, 0, 0}, // 258 item_crush_damage
    {0, 0, 0}, // 259 item_crush_damage_percent
    {0, 0, 0}, // 260 item_thrust_damage
    {0, 0, 0}, // 261 item_thrust_damage_percent
    {0, 0, 0}, // 262 item_absorb_slash
    {0, 0, 0}, // 263 item_absorb_crush
    {0, 0, 0}, // 264 item_absorb_thrust
    {0, 0, 0}, // 265 item_absorb_slash_percent
    {0, 0, 0}, // 266 item_absorb_crush_percent
    {0, 0, 0}, // 267 item_absorb_thrust_percent
    {22, 0, 0}, // 268 item_armor_bytime
    {22, 0, 0}, // 269 item_armorpercent_bytime
    {22, 0, 0}, // 270 item_hp_bytime
    {22, 0, 0}, // 271 item_mana_bytime
    {22, 0, 0}, // 272 item_maxdamage_bytime
    {22, 0, 0}, // 273 item_maxdamage_percent_bytime
    {22, 0, 0}, // 274 item_strength_bytime
    {22, 0, 0}, // 275 item_dexterity_bytime
    {22, 0, 0}, // 276 item_energy_bytime
    {22, 0, 0}, // 277 item_vitality_bytime
    {22, 0, 0}, // 278 item_tohit_bytime
    {22, 0, 0}, // 279 item_tohitpercent_bytime
    {22, 0, 0}, // 280 item_cold_damagemax_bytime
    {22, 0, 0}, // 281 item_fire_damagemax_bytime
    {22, 0, 0}, // 282 item_ltng_damagemax_bytime
    {22, 0, 0}, // 283 item_pois_damagemax_bytime
    {22, 0, 0}, // 284 item_resist_cold_bytime
    {22, 0, 0}, // 285 item_resist_fire_bytime
    {22, 0, 0}, // 286 item_resist_ltng_bytime
    {22, 0, 0}, // 287 item_resist_pois_bytime
    {22, 0, 0}, // 288 item_absorb_cold_bytime
    {22, 0, 0}, // 289 item_absorb_fire_bytime
    {22, 0, 0}, // 290 item_absorb_ltng_bytime
    {22, 0, 0}, // 291 item_absorb_pois_bytime
    {22, 0, 0}, // 292 item_find_gold_bytime
    {22, 0, 0}, // 293 item_find_magic_bytime
    {22, 0, 0}, // 294 item_regenstamina_bytime
    {22, 0, 0}, // 295 item_stamina_bytime
    {22, 0, 0}, // 296 item_damage_demon_bytime
    {22, 0, 0}, // 297 item_damage_undead_bytime
    {22, 0, 0}, // 298 item_tohit_demon_bytime
    {22, 0, 0}, // 299 item_tohit_undead_bytime
    {22, 0, 0}, // 300 item_crushingblow_bytime
    {22, 0, 0}, // 301 item_openwounds_bytime
    {22, 0, 0}, // 302 item_kick_damage_bytime
    {22, 0, 0}, // 303 item_deadlystrike_bytime
    {0, 0, 0}, // 304 item_find_gems_bytime
    {8, 0, 0}, // 305 item_pierce_cold
    {8, 0, 0}, // 306 item_pierce_fire
    {8, 0, 0}, // 307 item_pierce_ltng
    {8, 0, 0}, // 308 item_pierce_pois
    {0, 0, 0}, // 309 item_damage_vs_monster
    {0, 0, 0}, // 310 item_damage_percent_vs_monster
    {0, 0, 0}, // 311 item_tohit_vs_monster
    {0, 0, 0}, // 312 item_tohit_percent_vs_monster
    {0, 0, 0}, // 313 item_ac_vs_monster
    {0, 0, 0}, // 314 item_ac_percent_vs_monster
    {0, 0, 0}, // 315 firelength
    {0, 0, 0}, // 316 burningmin
    {0, 0, 0}, // 317 burningmax
    {0, 0, 0}, // 318 progressive_damage
    {0, 0, 0}, // 319 progressive_steal
    {0, 0, 0}, // 320 progressive_other
    {0, 0, 0}, // 321 progressive_fire
    {0, 0, 0}, // 322 progressive_cold
    {0, 0, 0}, // 323 progressive_lightning
    {6, 0, 0}, // 324 item_extra_charges
    {0, 0, 0}, // 325 progressive_tohit
    {0, 0, 0}, // 326 poison_count
    {0, 0, 0}, // 327 damage_framerate
    {0, 0, 0}, // 328 pierce_idx
    {9, 0, 0}, // 329 passive_fire_mastery
    {9, 0, 0}, // 330 passive_ltng_mastery
    {9, 0, 0}, // 331 passive_cold_mastery
    {9, 0, 0}, // 332 passive_pois_mastery
    {8, 0, 0}, // 333 passive_fire_pierce
    {8, 0, 0}, // 334 passive_ltng_pierce
    {8, 0, 0}, // 335 passive_cold_pierce
    {8, 0, 0}, // 336 passive_pois_pierce
    {8, 0, 0}, // 337 passive_critical_strike
    {7, 0, 0}, // 338 passive_dodge
    {7, 0, 0}, // 339 passive_avoid
    {7, 0, 0}, // 340 passive_evade
    {8, 0, 0}, // 341 passive_warmth
    {8, 0, 0}, // 342 passive_mastery_melee_th
    {8, 0, 0}, // 343 passive_mastery_melee_dmg
    {8, 0, 0}, // 344 passive_mastery_melee_crit
    {8, 0, 0}, // 345 passive_mastery_throw_th
    {8, 0, 0}, // 346 passive_mastery_throw_dmg
    {8, 0, 0}, // 347 passive_mastery_throw_crit
    {8, 0, 0}, // 348 passive_weaponblock
    {8, 0, 0}, // 349 passive_summon_resist
    {0, 0, 0}, // 350 modifierlist_skill
    {0, 0, 0}, // 351 modifierlist_level
    {0, 0, 0}, // 352 last_sent_hp_pct
    {0, 0, 0}, // 353 source_unit_type
    {0, 0, 0}, // 354 source_unit_id
    {0, 0, 0}, // 355 shortparam1
    {2, 0, 0}, // 356 questitemdifficulty
    {9, 0, 0}, // 357 passive_mag_mastery
    {8, 0, 0}, // 358 passive_mag_pierce
    {0, 0, 0}, // 359 skill_cooldown
    {0, 0, 0}, // 360 skill_missile_damage_scale
    {0, 0, 0}, // 361 psychicward
    {0, 0, 0}, // 362 psychicwardmax
    {0, 0, 0}, // 363 skill_channeling_tick
    {0, 0, 0}, // 364 customization_index
    {6, 0, 0}, // 365 item_magic_damagemax_perlevel
    {8, 0, 0}, // 366 passive_dmg_pierce
    {0, 0, 0}, // 367 heraldtier
};

// Item codes by what their extended fields hold, sorted for a binary search. From the game's
// armour and weapon tables; belts, boots, gloves, throwing potions and the quest weapons
// included.
constexpr std::string_view kArmour[] = {
    "aar", "ba1", "ba2", "ba3", "ba4", "ba5", "ba6", "ba7", "ba8", "ba9", "baa", "bab", "bac",
    "bad", "bae", "baf", "bhm", "brs", "bsh", "buc", "cap", "chn", "ci0", "ci1", "ci2", "ci3",
    "crn", "dr1", "dr2", "dr3", "dr4", "dr5", "dr6", "dr7", "dr8", "dr9", "dra", "drb", "drc",
    "drd", "dre", "drf", "fhl", "fld", "ful", "ghm", "gth", "gts", "hbl", "hbt", "hgl", "hla",
    "hlm", "kit", "lbl", "lbt", "lea", "lgl", "lrg", "ltp", "mbl", "mbt", "mgl", "msk", "ne1",
    "ne2", "ne3", "ne4", "ne5", "ne6", "ne7", "ne8", "ne9", "nea", "neb", "ned", "nee", "nef",
    "neg", "pa1", "pa2", "pa3", "pa4", "pa5", "pa6", "pa7", "pa8", "pa9", "paa", "pab", "pac",
    "pad", "pae", "paf", "plt", "qui", "rng", "scl", "skp", "sml", "spk", "spl", "stu", "tbl",
    "tbt", "tgl", "tow", "uap", "uar", "ucl", "uea", "uh9", "uhb", "uhc", "uhg", "uhl", "uhm",
    "uhn", "uit", "ukp", "ula", "ulb", "ulc", "uld", "ulg", "ulm", "ult", "umb", "umc", "umg",
    "uml", "ung", "uow", "upk", "upl", "urg", "urn", "urs", "ush", "usk", "utb", "utc", "utg",
    "uth", "utp", "uts", "utu", "uuc", "uui", "uul", "uvb", "uvc", "uvg", "vbl", "vbt", "vgl",
    "wa1", "wa2", "wa3", "wa4", "wa5", "wa6", "wa7", "wa8", "wa9", "waa", "wab", "wac", "wad",
    "wae", "waf", "xap", "xar", "xcl", "xea", "xh9", "xhb", "xhg", "xhl", "xhm", "xhn", "xit",
    "xkp", "xla", "xlb", "xld", "xlg", "xlm", "xlt", "xmb", "xmg", "xml", "xng", "xow", "xpk",
    "xpl", "xrg", "xrn", "xrs", "xsh", "xsk", "xtb", "xtg", "xth", "xtp", "xts", "xtu", "xuc",
    "xui", "xul", "xvb", "xvg", "zhb", "zlb", "zmb", "ztb", "zvb",
};

constexpr std::string_view kWeapons[] = {
    "2ax", "2hs", "6bs", "6cb", "6cs", "6hb", "6hx", "6l7", "6lb", "6ls", "6lw", "6lx", "6mx",
    "6rx", "6s7", "6sb", "6ss", "6sw", "6ws", "72a", "72h", "7ar", "7ax", "7b7", "7b8", "7ba",
    "7bk", "7bl", "7br", "7bs", "7bt", "7bw", "7cl", "7cm", "7cr", "7cs", "7dg", "7di", "7fb",
    "7fc", "7fl", "7ga", "7gd", "7gi", "7gl", "7gm", "7gs", "7gw", "7h7", "7ha", "7ja", "7kr",
    "7la", "7ls", "7lw", "7m7", "7ma", "7mp", "7mt", "7o7", "7p7", "7pa", "7pi", "7qr", "7qs",
    "7s7", "7s8", "7sb", "7sc", "7sm", "7sp", "7sr", "7ss", "7st", "7ta", "7tk", "7tr", "7ts",
    "7tw", "7vo", "7wa", "7wb", "7wc", "7wd", "7wh", "7wn", "7ws", "7xf", "7yw", "8bs", "8cb",
    "8cs", "8hb", "8hx", "8l8", "8lb", "8ls", "8lw", "8lx", "8mx", "8rx", "8s8", "8sb", "8ss",
    "8sw", "8ws", "92a", "92h", "9ar", "9ax", "9b7", "9b8", "9b9", "9ba", "9bk", "9bl", "9br",
    "9bs", "9bt", "9bw", "9cl", "9cm", "9cr", "9cs", "9dg", "9di", "9fb", "9fc", "9fl", "9ga",
    "9gd", "9gi", "9gl", "9gm", "9gs", "9gw", "9h9", "9ha", "9ja", "9kr", "9la", "9ls", "9lw",
    "9m9", "9ma", "9mp", "9mt", "9p9", "9pa", "9pi", "9qr", "9qs", "9s8", "9s9", "9sb", "9sc",
    "9sm", "9sp", "9sr", "9ss", "9st", "9ta", "9tk", "9tr", "9ts", "9tw", "9vo", "9wa", "9wb",
    "9wc", "9wd", "9wh", "9wn", "9ws", "9xf", "9yw", "am1", "am2", "am3", "am4", "am5", "am6",
    "am7", "am8", "am9", "ama", "amb", "amc", "amd", "ame", "amf", "axe", "axf", "bal", "bar",
    "bax", "bkf", "bld", "brn", "bsd", "bst", "bsw", "btl", "btx", "bwn", "cbw", "ces", "clb",
    "clm", "clw", "crs", "cst", "d33", "dgr", "dir", "fla", "flb", "flc", "g33", "gax", "gis",
    "gix", "glv", "gma", "gpl", "gpm", "gps", "gsc", "gsd", "gwn", "hal", "hax", "hbw", "hdm",
    "hfh", "hst", "hxb", "jav", "kri", "ktr", "lax", "lbb", "lbw", "leg", "lsd", "lst", "lwb",
    "lxb", "mac", "mau", "mpi", "msf", "mst", "mxb", "ob1", "ob2", "ob3", "ob4", "ob5", "ob6",
    "ob7", "ob8", "ob9", "oba", "obb", "obc", "obd", "obe", "obf", "opl", "opm", "ops", "pax",
    "pik", "pil", "qf1", "qf2", "rxb", "sbb", "sbr", "sbw", "scm", "scp", "scy", "skr", "spc",
    "spr", "spt", "ssd", "ssp", "sst", "swb", "tax", "tkf", "tri", "tsp", "vou", "wax", "whm",
    "wnd", "wrb", "wsc", "wsd", "wsp", "wst", "ywn",
};

// Items that carry a quantity: throwing weapons and potions, tomes, keys, arrows and bolts.
constexpr std::string_view kStackable[] = {
    "7b8", "7bk", "7gl", "7ja", "7pi", "7s7", "7ta", "7tk", "7ts", "9b8", "9bk", "9gl", "9ja",
    "9pi", "9s9", "9ta", "9tk", "9ts", "am5", "ama", "amf", "aqv", "bal", "bkf", "cqv", "glv",
    "gpl", "gpm", "gps", "ibk", "jav", "key", "opl", "opm", "ops", "pil", "ssp", "tax", "tbk",
    "tkf", "tsp",
};

// The miscellaneous items (the game's misc table): potions, scrolls, tomes, gems, runes, keys,
// charms, jewels, rings, amulets, the quest and organ items, the essences, and the Worldstone
// Shards and summoning materials of the Resurrected game. With the two lists above they are
// every item the game has; a save that holds any other code is not one of the game's.
constexpr std::string_view kMisc[] = {
    "0sc", "amu", "aqv", "ass", "bbb", "bet", "bey", "bkd", "bks", "box", "brz", "ceh", "cm1",
    "cm2", "cm3", "cqv", "dhn", "ear", "elx", "eyz", "fed", "flg", "fng", "g34", "gcb", "gcg",
    "gcr", "gcv", "gcw", "gcy", "gfb", "gfg", "gfr", "gfv", "gfw", "gfy", "glb", "gld", "glg",
    "glr", "glw", "gly", "gpb", "gpg", "gpr", "gpv", "gpw", "gpy", "gsb", "gsg", "gsr", "gsv",
    "gsw", "gsy", "gzv", "hp1", "hp2", "hp3", "hp4", "hp5", "hpf", "hpo", "hrn", "hrt", "ibk",
    "ice", "isc", "j34", "jaw", "jew", "key", "luv", "mbr", "mp1", "mp2", "mp3", "mp4", "mp5",
    "mpf", "mpo", "mss", "pk1", "pk2", "pk3", "qbr", "qey", "qhr", "qll", "r01", "r02", "r03",
    "r04", "r05", "r06", "r07", "r08", "r09", "r10", "r11", "r12", "r13", "r14", "r15", "r16",
    "r17", "r18", "r19", "r20", "r21", "r22", "r23", "r24", "r25", "r26", "r27", "r28", "r29",
    "r30", "r31", "r32", "r33", "rin", "rvl", "rvs", "scz", "skc", "skf", "skl", "sku", "skz",
    "sol", "spe", "std", "tal", "tbk", "tch", "tes", "toa", "tr1", "tr2", "tsc", "ua1", "ua2",
    "ua3", "ua4", "ua5", "vip", "vps", "wms", "xa1", "xa2", "xa3", "xa4", "xa5", "xyz", "yps",
};

// Items that always have properties of their own, and so are never stored as simple items;
// a "simple" one of these is a damaged item, not a different one.
constexpr std::string_view kNeverSimple[] = {
    "amu", "aqv", "cm1", "cm2", "cm3", "cqv", "ibk", "jew", "key", "rin", "tbk",
};

template <std::size_t N>
constexpr bool sorted(const std::string_view (&list)[N])
{
    return std::is_sorted(std::begin(list), std::end(list));
}
static_assert(sorted(kArmour) && sorted(kWeapons) && sorted(kStackable) && sorted(kMisc) && sorted(kNeverSimple),
              "the lists are searched by halves");

template <std::size_t N>
bool listed(const std::string_view (&list)[N], std::string_view code)
{
    return std::binary_search(std::begin(list), std::end(list), code);
}

} // namespace

StatWidths statWidths(int id, int saveVersion)
{
    if (id < 0 || id >= int(std::size(kStats)))
        return {};
    StatWidths w = kStats[id];
    // The classic game stored the resistances in fewer bits than the Resurrected one.
    if (saveVersion <= 96 && (id == 36 || id == 37 || id == 39 || id == 41 || id == 43 || id == 45))
        w.saveBits = 8;
    return w;
}

ItemClass itemClass(std::string_view code)
{
    ItemClass c;
    c.armour = listed(kArmour, code);
    c.weapon = listed(kWeapons, code);
    c.stackable = listed(kStackable, code);
    c.tome = code == "tbk" || code == "ibk";
    c.known = c.armour || c.weapon || listed(kMisc, code);
    c.neverSimple = c.armour || c.weapon || listed(kNeverSimple, code);
    return c;
}

} // namespace saves
