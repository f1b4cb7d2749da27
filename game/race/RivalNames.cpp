/*
 * Holds one fixed table of names, built on first use and shared by reference with every caller
 * afterwards. Nothing here draws or filters: choosing a name, and avoiding one already taken, is
 * up to the caller.
 */
#include "game/race/RivalNames.hpp"

namespace game::race {

// Returns the same vector on each call, so a caller may keep the reference until static objects
// are destroyed at exit. It is const: to shuffle or strike out names, take a copy. Valid indexes
// run from 0 ("Aaron") to 337 ("Evander"); take the bound from size() so that it follows any edit
// of the table.
const std::vector<std::string>& rivalNames() {
  // A local static is initialised once, on the first call, and the language makes concurrent first
  // calls wait for it. Keep the entries distinct: a made-up rival's id is its name, so a repeated
  // name would give two rivals the same id. The order is no guarantee either: the table runs
  // alphabetically up to "Zoe" at index 331, then come six names out of order, two of them in
  // lower case, so a binary search would miss entries.
  static const std::vector<std::string> names{
      "Aaron",   "Abel",   "Ada",     "Adele",  "Adrian", "Agnes",   "Aiden",   "Alan",    "Albert", "Alec",
      "Alexa",   "Alfie",  "Alice",   "Alma",   "Alvin",  "Amara",   "Amber",   "Amelia",  "Amos",   "Amy",
      "Anders",  "Andre",  "Angela",  "Anita",  "Anna",   "Anton",   "April",   "Archie",  "Ariel",  "Arlo",
      "Arthur",  "Asher",  "Astrid",  "Aubrey", "Audrey", "August",  "Aurora",  "Austin",  "Ava",    "Axel",
      "Bailey",  "Basil",  "Beatrix", "Bella",  "Ben",    "Benny",   "Bernard", "Bertha",  "Beth",   "Bianca",
      "Blair",   "Blake",  "Bonnie",  "Boris",  "Brady",  "Brenda",  "Brian",   "Bruno",   "Bryce",  "Caleb",
      "Callum",  "Calvin", "Camila",  "Carl",   "Carla",  "Carmen",  "Carol",   "Casper",  "Cecil",  "Celia",
      "Chad",    "Chloe",  "Clara",   "Clark",  "Claude", "Clea",    "Clint",   "Colin",   "Connor", "Cora",
      "Craig",   "Cyrus",  "Daisy",   "Dale",   "Dana",   "Daniel",  "Dante",   "Daphne",  "Darius", "Dawn",
      "Dean",    "Delia",  "Denis",   "Derek",  "Diana",  "Dina",    "Dmitri",  "Dolly",   "Dora",   "Doug",
      "Drew",    "Duncan", "Dylan",   "Edgar",  "Edith",  "Edwin",   "Eileen",  "Elena",   "Eli",    "Elias",
      "Eliza",   "Ella",   "Elliot",  "Elsa",   "Elvis",  "Emil",    "Emily",   "Emma",    "Enzo",   "Eric",
      "Erin",    "Ernest", "Esme",    "Esther", "Ethan",  "Eva",     "Evan",    "Ezra",    "Fabian", "Faith",
      "Felix",   "Fern",   "Fiona",   "Flora",  "Floyd",  "Frank",   "Freya",   "Gabe",    "Gavin",  "Gemma",
      "Georgia", "Gerald", "Gideon",  "Gina",   "Glenn",  "Gloria",  "Grace",   "Grant",   "Greta",  "Gus",
      "Gwen",    "Hailey", "Hank",    "Hannah", "Harold", "Harper",  "Harvey",  "Hazel",   "Hector", "Heidi",
      "Helen",   "Henry",  "Hilda",   "Holly",  "Homer",  "Hugo",    "Ian",     "Ida",     "Igor",   "Ingrid",
      "Irene",   "Iris",   "Isaac",   "Ivan",   "Ivy",    "Jack",    "Jade",    "Jake",    "Jamal",  "Jane",
      "Jasper",  "Jean",   "Jenna",   "Jesse",  "Joan",   "Joel",    "Jonah",   "Josie",   "Joy",    "Jude",
      "Julia",   "Julian", "June",    "Kai",    "Karen",  "Karl",    "Kate",    "Keith",   "Kelly",  "Kevin",
      "Kira",    "Klaus",  "Kurt",    "Kyle",   "Lana",   "Lars",    "Laura",   "Leah",    "Leila",  "Lena",
      "Leo",     "Leon",   "Liam",    "Lila",   "Lily",   "Linus",   "Lionel",  "Lisa",    "Logan",  "Lola",
      "Lorna",   "Louis",  "Lucas",   "Lucy",   "Luke",   "Luna",    "Lydia",   "Mabel",   "Maggie", "Malik",
      "Marco",   "Margo",  "Maria",   "Marius", "Mark",   "Martha",  "Mason",   "Maya",    "Megan",  "Mia",
      "Miles",   "Milo",   "Mina",    "Miriam", "Molly",  "Monty",   "Nadia",   "Naomi",   "Nate",   "Neil",
      "Nell",    "Nina",   "Noah",    "Noel",   "Nora",   "Oliver",  "Olivia",  "Omar",    "Opal",   "Orla",
      "Oscar",   "Otis",   "Otto",    "Owen",   "Pablo",  "Paige",   "Pearl",   "Penny",   "Percy",  "Peter",
      "Petra",   "Phoebe", "Piper",   "Quinn",  "Rafael", "Ralph",   "Ramona",  "Ray",     "Reed",   "Rex",
      "Rhea",    "Rita",   "Robin",   "Rocco",  "Rosa",   "Rose",    "Ross",    "Ruby",    "Rufus",  "Ruth",
      "Ryan",    "Sadie",  "Sam",     "Sara",   "Saul",   "Scott",   "Selma",   "Seth",    "Silas",  "Simon",
      "Sofia",   "Stella", "Sven",    "Tara",   "Ted",    "Tessa",   "Theo",    "Tilda",   "Tobias", "Toby",
      "Tom",     "Trudy",  "Ulric",   "Uma",    "Ursula", "Val",     "Vera",    "Victor",  "Viola",  "Violet",
      "Wade",    "Walter", "Wanda",   "Wendy",  "Wes",    "Willa",   "Xavier",  "Yara",    "Yuri",   "Zara",
      "Zelda",   "Zoe",    "zed",     "kip",    "Gunnar", "Solveig", "Marlowe", "Evander",
  };
  // No copy is made here; a caller that stores the result by value copies all 338 strings.
  return names;
}

}  // namespace game::race
