// The native tour's moments played in the page (tests/tour/tour_moments.cpp is the other half):
// the same screen, the same moves a child would make, the same seconds before the picture, on a
// stage with the tour's fixed step, clock and random draws. Each screen is reached as a child
// reaches it (from the menu, through the loading screen or the contests' switch bar), and its
// time starts in the frame it first runs, as the tour's stage starts a scene it is given.
import fs from 'node:fs';
import path from 'node:path';

import { FRAME } from './browser.mjs';

// ---- how each screen is reached, from a menu that has just come back ----

const MENU_ITEM = { learn: '*/10081', listen: '*/10082', practice: '*/10083', play: '*/10084' };

async function viaMenu(game, tag, screen) {
  await game.tapTag(tag);
  return game.untilScreen(screen, 10);
}

// The contests' switch bar: from tall/short, big/small is the bubble at (59, 57), on once the
// first curtain has opened; fat/thin the mouse at (161, 57).
async function viaTallShort(game, x, y, screen) {
  if (!(await viaMenu(game, MENU_ITEM.play, 'TallShortLayer'))) return false;
  if (screen === 'BigSmallLayer') await game.seconds(3);
  await game.tap(x, y);
  return game.untilScreen(screen, 2);
}

const REACH = {
  menu: async (game) => true,  // the menu that came back
  parents: (game) => viaMenu(game, 11, 'StudyTargetLayer'),
  endScreen: async (game) => {
    await game.tapTag(103);
    return game.untilScreen('PlayerTVEnd', 10);
  },
  flashcards: (game) => viaMenu(game, MENU_ITEM.learn, 'BigAndSmallFlashcardLayer'),
  listen: (game) => viaMenu(game, MENU_ITEM.listen, 'ListenGameScene'),
  sorting: (game) => viaMenu(game, MENU_ITEM.practice, 'TreeAndSandLayer'),
  tallShort: (game) => viaMenu(game, MENU_ITEM.play, 'TallShortLayer'),
  bigSmall: (game) => viaTallShort(game, 59, 57, 'BigSmallLayer'),
  fatThin: (game) => viaTallShort(game, 161, 57, 'FatThinLayer'),
};

// ---- the moves, as the tour makes them ----

async function tapTimes(game, x, y, times) {
  for (let i = 0; i < times; ++i) await game.tap(x, y);
}

async function tapTag(game, tag) {
  if (!(await game.centre(tag))) return false;
  await game.tapTag(tag);
  return true;
}

// The end screen's signboard waits above the stage, falls and bounces, then rests.
async function endScreenBoardLanded(game) {
  let last = null;
  return game.until(async () => {
    const board = await game.node(210);
    const still = board && last && board.y === last.y && board.y < 1050;
    last = board;
    return still;
  });
}

const FLASHCARD_NEXT = 12;
const FLASHCARD_LANGUAGE = 21;
const FLASHCARD_PAGE_SETTLES = 3.0;

async function flashcardsInChinese(game) {
  await game.seconds(1.5);
  return tapTag(game, FLASHCARD_LANGUAGE);
}

async function flashcardsToASentence(game) {
  await game.seconds(1.5);
  for (let page = 0; page < 2; ++page) {
    if (!(await tapTag(game, FLASHCARD_NEXT))) return false;
    await game.seconds(FLASHCARD_PAGE_SETTLES);
  }
  return true;
}

async function listenStarted(game) {
  await game.seconds(1.0);
  await game.tap(1045, 205);
  return true;
}

// The sea's things in their order (from the game's own table), each waited for until it rests on
// its plate (no action running, at the plate's height, on the stage), then dragged onto its
// outline: tests/support/SeaBeachPlay's moves.
const seaRoot = process.env.OPPOSITES_ROOT ||
                path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const SEA_THINGS = (() => {
  const table = fs.readFileSync(path.join(seaRoot, 'Classes/seabeach/seabeach_data.cpp'), 'utf8');
  return [...table.matchAll(/\{k[A-Z][a-z]+,\s*\d+,\s*(\d+),/g)].map((m) => Number(m[1]));
})();
const OUTLINE_TAG_OFFSET = 2;
const PLATE_Y = 690;

async function thingOnItsPlate(game, index) {
  const tag = SEA_THINGS[index];
  let thing = null;
  const rests = await game.until(async () => {
    thing = await game.node(tag);
    const busy = await game.running(tag);
    return thing && busy === 0 && thing.y === PLATE_Y && thing.x > 0 && thing.x < 1280;
  }, 10);
  return rests ? thing : null;
}

export async function holdOverOutline(game, index) {
  const thing = await thingOnItsPlate(game, index);
  const outline = await game.node(SEA_THINGS[index] + OUTLINE_TAG_OFFSET);
  if (!thing || !outline) return null;
  await game.press(thing.x, thing.y);
  await game.move(outline.x, outline.y);
  return outline;
}

// Things `first` to `count - 1` dragged onto their outlines and let go there.
export async function sorted(game, count, first = 0) {
  for (let i = first; i < count; ++i) {
    const outline = await holdOverOutline(game, i);
    if (!outline) return false;
    await game.release(outline.x, outline.y);
  }
  return true;
}

async function surfCovering(game) {
  if (!(await sorted(game, 20))) return false;
  const came = await game.until(async () => {
    const dump = JSON.stringify(await game.scene());
    return dump.includes('s24wave');
  });
  await game.seconds(1.5);
  return came;
}

// Until the contest's countdown label reads `text`.
async function countdownShows(game, text) {
  return game.until(async () => {
    const labels = [];
    const walk = (node) => {
      if (node.type === 'Label') labels.push(node.text);
      for (const child of node.children || []) walk(child);
    };
    const dump = await game.scene();
    if (dump.scene) walk(dump.scene.children[0]);
    return labels[0] === text;
  });
}

async function tallShortPlayed(game) {
  await game.seconds(1.1);
  await tapTimes(game, 450, 676, 36);
  await tapTimes(game, 834, 676, 8);
  return true;
}

async function bigSmallPlayed(game) {
  await game.seconds(3.1);
  for (let i = 0; i < 8; ++i) if (!(await tapTag(game, 5))) return false;
  for (let i = 0; i < 3; ++i) if (!(await tapTag(game, 6))) return false;
  return true;
}

async function fatThinPlayed(game) {
  await game.seconds(1.6);
  await tapTimes(game, 161, 237, 6);
  await tapTimes(game, 926, 225, 2);
  return true;
}

const then = (first, second) => async (game) => (await first(game)) && second(game);

// name (the tour's picture), screen, how it gets there, then seconds before the picture
export const tourMoments = [
  ['menu', 'menu', null, 2.0],
  ['parents_page', 'parents', null, 1.0],
  ['end_screen', 'endScreen', endScreenBoardLanded, 0.2],
  ['flashcards_word_english', 'flashcards', null, 2.0],
  ['flashcards_word_chinese', 'flashcards', flashcardsInChinese, 1.0],
  ['flashcards_sentence_english', 'flashcards', flashcardsToASentence, 0.5],
  ['flashcards_sentence_chinese', 'flashcards', then(flashcardsToASentence,
                                                      (g) => tapTag(g, FLASHCARD_LANGUAGE)), 1.0],
  ['listen_intro', 'listen', null, 1.0],
  ['listen_lights', 'listen', listenStarted, 2.4],
  ['listen_hand', 'listen', listenStarted, 4.3],
  ['sorting_held_over_outline', 'sorting', async (g) => (await holdOverOutline(g, 0)) !== null,
   0.0],
  ['sorting_word', 'sorting', (g) => sorted(g, 1), 0.3],
  ['sorting_shells', 'sorting', (g) => sorted(g, 4), 1.0],
  ['sorting_corals', 'sorting', (g) => sorted(g, 10), 1.0],
  ['sorting_fish', 'sorting', (g) => sorted(g, 16), 1.0],
  ['sorting_surf', 'sorting', surfCovering, 0.0],
  ['sorting_crabs', 'sorting', (g) => sorted(g, 24), 1.0],
  ['sorting_trees', 'sorting', (g) => sorted(g, 30), 1.0],
  ['sorting_people', 'sorting', (g) => sorted(g, 34), 1.0],
  ['tall_short_mid_round', 'tallShort', tallShortPlayed, 3.0],
  ['tall_short_result', 'tallShort', then(tallShortPlayed, (g) => countdownShows(g, '0')), 2.0],
  ['tall_short_curtain_closed', 'tallShort',
   then(tallShortPlayed, (g) => countdownShows(g, '0')), 3.7],
  ['big_small_mid_round', 'bigSmall', bigSmallPlayed, 2.0],
  ['big_small_result', 'bigSmall', then(bigSmallPlayed, (g) => countdownShows(g, '0')), 2.0],
  ['big_small_curtain_closed', 'bigSmall', then(bigSmallPlayed, (g) => countdownShows(g, '0')),
   4.6],
  ['fat_thin_mid_round', 'fatThin', fatThinPlayed, 0.5],
  ['fat_thin_result', 'fatThin', then(fatThinPlayed, (g) => countdownShows(g, '0')), 2.2],
  ['fat_thin_curtain_closed', 'fatThin', then(fatThinPlayed, (g) => countdownShows(g, '0')), 5.4],
].map(([name, screen, play, seconds]) => ({ name, reach: REACH[screen], play, seconds }));

export { FRAME };
