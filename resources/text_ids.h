#pragma once

// The texts of the string table that the program shows, each by its English
// id (12000 + k); the text of another language sits at the same id plus the
// language's offset (see strings.h). The string table and the PO files are
// keyed by these numbers, so a text keeps its number for good and a new text
// takes a number after the last one in use (english_texts.cpp).
namespace tessaro::text_id {

// ---- The game: menus, tool bar, table, results (12001..12062) ----

inline constexpr int kGameMenu = 12001;
inline constexpr int kNewGame = 12002;
inline constexpr int kBackshirt = 12003;
inline constexpr int kExit = 12004;
inline constexpr int kAboutMenu = 12005;
inline constexpr int kHomePage = 12006;
inline constexpr int kAboutItem = 12007;

// Tool buttons: the caption under the icon, then the tool tip.
inline constexpr int kDealCaption = 12008;
inline constexpr int kDealHint = 12009;
inline constexpr int kDiscardCaption = 12010;
inline constexpr int kDiscardHint = 12011;
inline constexpr int kFoldCaption = 12012;
inline constexpr int kFoldHint = 12013;
inline constexpr int kCallCaption = 12014;
inline constexpr int kCallHint = 12015;
inline constexpr int kRaise1Caption = 12016;
inline constexpr int kRaise1Hint = 12017;
inline constexpr int kRaise5Caption = 12018;
inline constexpr int kRaise5Hint = 12019;
inline constexpr int kRaise10Caption = 12020;
inline constexpr int kRaise10Hint = 12021;
inline constexpr int kRaise15Caption = 12022;
inline constexpr int kRaise15Hint = 12023;

// Titles of the table's labels, in the partner's voice ("My" is hers).
inline constexpr int kMyRate = 12024;
inline constexpr int kYourRate = 12025;
inline constexpr int kGeneralRate = 12026;
inline constexpr int kMyMoney = 12027;
inline constexpr int kYourMoney = 12028;
// The hint under the player's cards in the draw, and the notice as it opens.
inline constexpr int kExchangeHint = 12029;
inline constexpr int kChangeCards = 12030;

// Names of the combinations, weakest first.
inline constexpr int kPair = 12031;
inline constexpr int kTwoPair = 12032;
inline constexpr int kThreeOfAKind = 12033;
inline constexpr int kFullHouse = 12034;
inline constexpr int kStraight = 12035;
inline constexpr int kFlush = 12036;
inline constexpr int kFourOfAKind = 12037;

// Results of a hand and of a match.
inline constexpr int kYouWin = 12038;
inline constexpr int kBesideYou = 12039;
inline constexpr int kIHaveWon = 12040;
inline constexpr int kBesideMe = 12041;
inline constexpr int kTie = 12042;
inline constexpr int kMatchWon = 12043;   // "I have lost": she is beaten
inline constexpr int kMatchLost = 12044;  // his money is gone
inline constexpr int kRightPicture = 12045;
inline constexpr int kYourMove = 12046;

inline constexpr int kBackChooserCaption = 12047;
inline constexpr int kPartnerDialogCaption = 12048;
inline constexpr int kLanguageMenu = 12049;
inline constexpr int kRussian = 12050;
inline constexpr int kEnglish = 12051;

// A tie of combinations broken by the sums of the card values.
inline constexpr int kCountOfCards = 12057;
inline constexpr int kOfMyCard = 12058;
inline constexpr int kOfYouCard = 12059;

inline constexpr int kView = 12060;
inline constexpr int kYourChoice = 12061;
inline constexpr int kNextPicture = 12062;

// ---- Files the game cannot use (12101..12117) ----

inline constexpr int kUnwritableEntry = 12101;
inline constexpr int kNotAFolder = 12102;
inline constexpr int kMissingFolder = 12103;
inline constexpr int kNotAFile = 12104;
inline constexpr int kTooLarge = 12105;
inline constexpr int kBusy = 12106;
inline constexpr int kLockIsAFolder = 12107;
inline constexpr int kLockIsALink = 12108;
inline constexpr int kLockIsNoFile = 12109;
inline constexpr int kLockUnopened = 12110;
inline constexpr int kNoPermission = 12111;
inline constexpr int kSystemError = 12112;
inline constexpr int kCardsMissing = 12113;
inline constexpr int kCardsUnreadable = 12114;
inline constexpr int kCardsDamaged = 12115;
inline constexpr int kBacksUnavailable = 12116;
inline constexpr int kBackUnavailable = 12117;

// ---- The kept match and the player's record (12201..12230) ----

inline constexpr int kContinue = 12201;
inline constexpr int kStatistics = 12202;
inline constexpr int kStatisticsHeading = 12203;
inline constexpr int kStatisticsPartner = 12204;
inline constexpr int kMatchesWon = 12205;
inline constexpr int kMatchesLost = 12206;
inline constexpr int kMatchesUnfinished = 12207;
inline constexpr int kHandsPlayed = 12208;
inline constexpr int kHandsWon = 12209;
inline constexpr int kHandsLost = 12210;
inline constexpr int kHandsFolded = 12211;
inline constexpr int kHandsTied = 12212;
inline constexpr int kBestHand = 12213;
inline constexpr int kBiggestPot = 12214;
inline constexpr int kLongestRun = 12215;
inline constexpr int kNoBestHandYet = 12216;
inline constexpr int kReset = 12217;
inline constexpr int kClose = 12218;
inline constexpr int kForgetRecord = 12219;
inline constexpr int kNoCombination = 12220;
inline constexpr int kMatchRefused = 12221;
// Why a kept file cannot be used.
inline constexpr int kFileEmpty = 12222;
inline constexpr int kFileCutShort = 12223;
inline constexpr int kFileOfOtherVersion = 12224;
inline constexpr int kFileUnreachableTable = 12225;
inline constexpr int kFileNotOfThisGame = 12226;
inline constexpr int kRecordRefused = 12227;
inline constexpr int kYes = 12228;
inline constexpr int kNo = 12229;
inline constexpr int kFileUnreadable = 12230;
// A kept match that cannot be read, set aside as a new match begins.
inline constexpr int kMatchSetAsideForNew = 12280;
// Said when a key the screen reader did not answer for in time is left to it.
inline constexpr int kKeyLeftToReader = 12281;

// ---- Another copy of the game started on the same files (12260..12264) ----

// Said by the running copy when a second one asked it to come to the front.
inline constexpr int kAlreadyOpen = 12260;
// The box of a second copy whose running copy does not answer.
inline constexpr int kAlreadyRunning = 12261;

// ---- The hands of the match (12240..) ----

inline constexpr int kHistory = 12240;
inline constexpr int kHandNumber = 12241;
inline constexpr int kDealt = 12242;
inline constexpr int kExchanged = 12243;
inline constexpr int kKeptMine = 12244;
inline constexpr int kHerExchange = 12245;
inline constexpr int kKeptHers = 12246;
inline constexpr int kHerCards = 12247;
inline constexpr int kFolded = 12248;
inline constexpr int kBets = 12249;
inline constexpr int kHerRaise = 12250;
inline constexpr int kMyRaise = 12251;
inline constexpr int kMyCall = 12252;
inline constexpr int kPot = 12253;
inline constexpr int kCopy = 12254;
inline constexpr int kNoHandYet = 12255;
// The result line of a hand decided by the sums: the heading, then both sums.
inline constexpr int kSumsLine = 12256;
// Her cards at the showdown with the name of what they make, in brackets.
inline constexpr int kCardsAndName = 12257;

// ---- Kept files that cannot be written, read or put aside (12265..12279) ----

// The first line of every message about a file that could not be written.
inline constexpr int kUnableToWrite = 12265;
// The causes of IniWriteError that name the file, for the kept match and
// the record (those of config.ini are above).
inline constexpr int kMatchNotAFile = 12266;
inline constexpr int kRecordNotAFile = 12267;
inline constexpr int kMatchTooLarge = 12268;
inline constexpr int kRecordTooLarge = 12269;
inline constexpr int kMatchBusy = 12270;
inline constexpr int kRecordBusy = 12271;
// A refused file that could not be put aside either.
inline constexpr int kMatchRefusedInPlace = 12272;
inline constexpr int kRecordRefusedInPlace = 12273;
// Reasons: a record whose numbers cannot be, a link in place of a kept file.
inline constexpr int kRecordImpossible = 12274;
inline constexpr int kFileIsALink = 12275;
// The first line of every message about a card file that cannot be used.
inline constexpr int kUnableToUseCards = 12276;

// ---- The coach, the size of the game and its sound (12401..12417) ----

inline constexpr int kCoach = 12401;
inline constexpr int kSize = 12402;
inline constexpr int kPercent = 12403;
inline constexpr int kSound = 12404;
inline constexpr int kYourHand = 12410;
inline constexpr int kIfYouExchange = 12411;
inline constexpr int kIfYouKeepAll = 12412;
inline constexpr int kChanceOfName = 12413;
inline constexpr int kChanceToWin = 12414;
inline constexpr int kBestExchange = 12415;
inline constexpr int kBestKeepAll = 12416;
inline constexpr int kCounting = 12417;

// ---- What a screen reader says for the cards and pictures (12301..12325) ----

inline constexpr int kFirstRank = 12301;  // the ace, then the deuce to the king
inline constexpr int kFirstSuit = 12314;  // by block, in the card-face library's order
inline constexpr int kCardName = 12318;
inline constexpr int kCardBack = 12319;
inline constexpr int kMarkedCard = 12320;
inline constexpr int kYourCards = 12321;
inline constexpr int kPartnerPicture = 12322;
inline constexpr int kBackChoice = 12323;
inline constexpr int kListSeparator = 12324;
inline constexpr int kSentenceStop = 12325;  // resources/sentences.h

}  // namespace tessaro::text_id
